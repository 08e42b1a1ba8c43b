#pragma once
// Renders a MIDI melody to 16-bit stereo samples with FluidSynth and a General MIDI soundfont,
// as fast as asked (offline: on the export's clock; live: ahead of the sound output).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace ss {

// The soundfont to use: $SCREENSHOW_SOUNDFONT when set, else the General MIDI soundfont the
// distribution installs (/usr/share/sounds/sf2). Empty when there is none.
std::string FindSoundfont();

class MidiSynth {
public:
    // `file` is a .MID/.MIDI/.RMI file's content. Throws std::runtime_error when it holds no
    // MIDI file, or when no soundfont loads (the melody is then silent).
    MidiSynth(std::span<const uint8_t> file, int sampleRate);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Up to `frames` interleaved stereo frames; fewer, and then 0, once the melody and a short
    // release after its last event are over.
    size_t Render(int16_t* out, size_t frames);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ss
