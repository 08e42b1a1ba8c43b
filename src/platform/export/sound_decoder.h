#pragma once
// Decodes the sound of a media file to 48 kHz interleaved stereo 16-bit samples (FFmpeg), or
// renders a MIDI melody (FluidSynth), for the export's sound track.

#include <cstdint>
#include <string>
#include <vector>

namespace ss {

constexpr int kTrackRate = 48000;

struct DecodedSound {
    bool Ok = false;        // the file could be read as sound (or as a clip with a sound)
    bool HasSound = false;  // it has a sound stream
    std::vector<int16_t> Samples;  // stereo frames, at most the limit asked for
    bool Cut = false;       // the sound is longer than the limit
    std::string Error;
};

// At most maxFrames stereo frames are decoded; the rest of a longer sound is not read.
DecodedSound DecodeSound(const std::string& path, int64_t maxFrames);

} // namespace ss
