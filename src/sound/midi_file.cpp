/*
 * Recognises MIDI file names by their extension and finds the standard MIDI bytes in a file. These
 * are either the whole file or the data chunk of a RIFF RMID file, found by walking the chunk
 * headers with each size clamped to the bytes actually present.
 */
#include "sound/midi_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace ss {

namespace {

bool StartsWith(std::span<const uint8_t> bytes, const char* tag)
{
    const size_t n = std::strlen(tag);
    return bytes.size() >= n && std::memcmp(bytes.data(), tag, n) == 0;
}

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

bool IsMidiName(std::string_view pathOrExtension)
{
    std::string upper(pathOrExtension);
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (std::string_view ext : {".MID", ".MIDI", ".RMI"})
        if (upper.size() >= ext.size() && upper.compare(upper.size() - ext.size(), ext.size(), ext) == 0)
            return true;
    return false;
}

std::optional<std::span<const uint8_t>> StandardMidiBytes(std::span<const uint8_t> file)
{
    if (StartsWith(file, "MThd"))
        return file;
    if (!StartsWith(file, "RIFF") || file.size() < 12 || std::memcmp(file.data() + 8, "RMID", 4) != 0)
        return std::nullopt;
    // Chunks follow the form type: a four-byte id, a little-endian size, the data padded to an
    // even length.
    size_t at = 12;
    while (file.size() - at >= 8) {
        const uint8_t* chunk = file.data() + at;
        // A size claiming more than remains is cut to what remains, so the subspan and the next
        // step stay inside file.
        const size_t size = std::min<size_t>(Le32(chunk + 4), file.size() - at - 8);
        if (std::memcmp(chunk, "data", 4) == 0) {
            const auto data = file.subspan(at + 8, size);
            if (StartsWith(data, "MThd"))
                return data;
            return std::nullopt;
        }
        // An odd size takes a pad byte: a 5-byte chunk at 12 moves the walk to 12 + 8 + 5 + 1 =
        // 26. The check below stops the walk before file.size() - at could wrap.
        at += 8 + size + (size & 1);
        if (at > file.size())
            break;
    }
    return std::nullopt;
}

}  // namespace ss
