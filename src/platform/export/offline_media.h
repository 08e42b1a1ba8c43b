#pragma once
// The media players of the export: sound is decoded (FFmpeg; MIDI by FluidSynth) and mixed on
// the virtual clock into one 48 kHz stereo 16-bit track, video pictures are decoded at their
// virtual times. Ends are reported through the platform's virtual timers, so two runs are the
// same.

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
    // Whether anything has made a sound so far (played sounds are mixed when they stop).
    bool HasSound() const { return heard_; }
    // The track's first lengthMs as a WAV file; false with `error` set when it cannot be written.
    bool WriteTrack(const std::string& path, std::string& error);

private:
    friend class OfflinePlayer;
    // Adds `frames` stereo frames of pcm (looped when shorter) at startFrame of the track.
    void Mix(int64_t startFrame, const std::vector<int16_t>& pcm, int64_t frames);

    Timers& timers_;
    uint32_t lengthMs_ = 10 * 60 * 1000;
    std::vector<int32_t> track_;  // interleaved stereo, summed
    bool heard_ = false;
};

} // namespace ss
