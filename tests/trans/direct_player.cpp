/*
 * Plays one transition on the calling thread by building a worker over the player's engine and
 * calling its Execute directly, handing in the pictures kept from the previous play and taking
 * them back afterwards.
 */
#include "direct_player.h"

#include "trans/trans_thread.h"

#include <utility>

namespace ss::test {

void DirectPlayer::Play(int effect, int duration, const Bitmap32& newPic, const Bitmap32& oldPic,
                        const FrameTarget& shown, uint64_t seed)
{
    Engine.Flags.TransDuration = duration;
    Engine.Rng().Seed(seed);
    TTransThread worker(Engine, effect, shown, newPic, nullptr, oldPic, std::move(kept_));
    worker.Execute();
    kept_ = worker.TakePictures();
}

}  // namespace ss::test
