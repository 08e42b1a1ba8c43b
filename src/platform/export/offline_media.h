#pragma once
// The media players of the export: sound is decoded (FFmpeg; MIDI by FluidSynth) and mixed on
// the virtual clock into one 48 kHz stereo 16-bit track, video pictures are decoded at their
// virtual times. Ends are reported through the platform's virtual timers, so two runs are the
// same. The track is handed out as the clock goes: only the part not yet taken is held, and each
// sound is decoded a little ahead of the clock, so memory does not grow with the show's length.

#include "sound/media_player.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace ss {

class Clock;
class Timers;
class OfflinePlayer;

class OfflineMedia final : public MediaPlayers {
public:
    explicit OfflineMedia(Timers& timers);
    ~OfflineMedia() override;

    std::unique_ptr<MediaPlayer> CreatePlayer() override;

    // Sound past this many ms of the clock is neither decoded nor kept (the export's length).
    void SetLengthMs(uint32_t ms) { lengthMs_ = ms; }
    // The clock is about to run up to `ms`: every sound decodes far enough to know whether it
    // ends by then, and arms its end for that moment. The platform calls it before running timers.
    void DecodeAhead(uint32_t ms);
    // The track from the end of the previous call up to `ms` of the clock (at most the length),
    // interleaved stereo; every sound playing is mixed up to there first.
    std::vector<int16_t> TakeTrack(uint32_t ms);
    // Whether anything has made a sound so far.
    bool HasSound() const { return heard_; }

private:
    friend class OfflinePlayer;
    // Adds `frames` stereo frames of pcm at track frame `at`; what lies before the part not yet
    // taken, or past the length, is dropped.
    void Mix(int64_t at, const int16_t* pcm, int64_t frames);
    int64_t LengthFrames() const;

    Timers& timers_;
    uint32_t lengthMs_ = 10 * 60 * 1000;
    uint32_t horizonMs_ = 0;  // what the clock will run to, from DecodeAhead
    std::set<OfflinePlayer*> playing_;
    std::vector<int32_t> window_;  // interleaved stereo, summed, from windowStart_
    int64_t windowStart_ = 0;      // the first frame not yet taken
    bool heard_ = false;
};

}  // namespace ss
