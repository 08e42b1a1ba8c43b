#pragma once
// The media players of the export: sound is decoded (FFmpeg; MIDI by FluidSynth) and mixed on
// the virtual clock into one 48 kHz stereo 16-bit track, video pictures are decoded at their
// virtual times. Ends are reported through the platform's virtual timers, so two runs are the
// same. The track is handed out as the clock goes: only the part not yet taken is held, and each
// sound is decoded a little ahead of the clock, so memory does not grow with the show's length.

#include "platform/export/export_media.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace ss {

class Clock;
class Timers;
class OfflinePlayer;

class OfflineMedia final : public OfflinePlayers {
public:
    explicit OfflineMedia(Timers& timers);
    ~OfflineMedia() override;

    std::unique_ptr<MediaPlayer> CreatePlayer() override;

    void SetLengthMs(uint32_t ms) override { lengthMs_ = ms; }
    void DecodeAhead(uint32_t ms) override;
    std::vector<int16_t> TakeTrack(uint32_t ms) override;
    bool HasSound() const override { return heard_; }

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
