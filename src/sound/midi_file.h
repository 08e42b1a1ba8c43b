#pragma once
// MIDI melodies: a standard MIDI file (.MID, .MIDI), or one wrapped in a RIFF "RMID" file (.RMI).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ss {

// A path or extension ending in ".MID", ".MIDI" or ".RMI", in any case: played by the synthesizer.
bool IsMidiName(std::string_view pathOrExtension);

// The standard MIDI file in `file`: the file itself when it starts with "MThd", the "data"
// chunk of a RIFF "RMID" file when that chunk does; nothing otherwise. The result lies inside
// `file`, whatever its chunk sizes claim.
std::optional<std::span<const uint8_t>> StandardMidiBytes(std::span<const uint8_t> file);

}  // namespace ss
