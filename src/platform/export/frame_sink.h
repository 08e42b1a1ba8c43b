#pragma once
// Where the export's frames and sound go: PNG files and audio.wav in a folder, or one video file.
// The export hands over the frames of each moment in order, then the sound up to that moment, and
// calls Finish once at the end. A sink that is destroyed unfinished (an error, a signal) removes
// what would be useless, such as a video file without its end.

#include "core/bitmap32.h"

#include <cstdint>
#include <span>
#include <string>

namespace ss {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Frame k (k = 0, 1, … in order) of every monitor, monitor 0 first. A sink may copy the
    // pictures and write them later; it must not keep the references.
    virtual bool AddFrame(std::span<const Bitmap32* const> monitors, std::string& error) = 0;
    // The show's sound since the previous call: interleaved stereo at kTrackRate.
    virtual bool AddSound(std::span<const int16_t> stereo, std::string& error) = 0;
    // Everything has been added; `heard`: the show made a sound at all.
    virtual bool Finish(bool heard, std::string& error) = 0;
};

}  // namespace ss
