/*
 * Each Play queues a Failed end, dropped if a later Play, Close or the player's destruction comes
 * first.
 */
#include "sound/silent_player.h"

#include "core/main_thread_invoker.h"

namespace ss {

void SilentPlayer::Play(const std::string&, const MediaOptions&)
{
    const auto generation = ++generation_;
    invoker_.Post([this, alive = alive_, generation] {
        if (*alive && generation == generation_ && onEnd_)
            onEnd_(MediaEnd::Failed);
    });
}

}  // namespace ss
