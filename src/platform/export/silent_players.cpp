/*
 * Media players for an export without a media module: each player is a SilentPlayer on the timers'
 * invoker, and the track is zero samples.
 */
#include "platform/export/silent_players.h"

#include "platform/export/sound_decoder.h"
#include "show/services/timers.h"
#include "sound/silent_player.h"

#include <algorithm>

namespace ss {

std::unique_ptr<MediaPlayer> SilentPlayers::CreatePlayer()
{
    return std::make_unique<SilentPlayer>(timers_.Invoker());
}

std::vector<int16_t> SilentPlayers::TakeTrack(uint32_t ms)
{
    // Example: at 1500 ms, 72000 frames; a later call at 2000 ms gives only the 24000 not yet
    // taken, and past lengthMs_ none.
    const int64_t until = int64_t(std::min(ms, lengthMs_)) * kTrackRate / 1000;
    const int64_t frames = std::max<int64_t>(0, until - taken_);
    taken_ += frames;
    return std::vector<int16_t>(size_t(frames) * 2, 0);
}

}  // namespace ss
