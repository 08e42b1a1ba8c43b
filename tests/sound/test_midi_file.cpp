/*
 * Checks two functions. StandardMidiBytes returns a standard MIDI file's bytes either as they are
 * or from the data chunk of a RIFF RMID wrapper. IsMidiName judges a path by its final extension.
 * The helpers build files byte by byte. Le32 writes a little-endian size. Chunk writes an id, a
 * claimed size that may differ from the data, the data and a pad byte. Rmid wraps the chunks under
 * a RIFF size of 4 plus their length.
 */
#include "sound/midi_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ss {
namespace {

std::span<const uint8_t> Bytes(const std::string& s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string Le32(uint32_t v)
{
    // Least significant byte first, so 0x12345678 becomes 78 56 34 12.
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string Chunk(const std::string& id, const std::string& data, uint32_t claimed)
{
    // Odd data gets one zero byte, so "abc" takes 4 bytes and the next chunk starts on an even
    // offset.
    return id + Le32(claimed) + data + (data.size() % 2 ? std::string(1, '\0') : std::string());
}

const std::string kSmf = std::string("MThd") + std::string("\0\0\0\6\0\0\0\1\0\x60", 10) + "MTrk";

std::string Rmid(const std::string& chunks)
{
    return "RIFF" + Le32(uint32_t(4 + chunks.size())) + "RMID" + chunks;
}

TEST(MidiFile, FindsTheStandardMidiFilePlainOrRiffWrapped)
{
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::string> smf;
    } cases[] = {
        {"plain", kSmf, kSmf},
        {"wrapped", Rmid(Chunk("data", kSmf, uint32_t(kSmf.size()))), kSmf},
        {"after another chunk, odd-sized", Rmid(Chunk("LIST", "abc", 3) + Chunk("data", kSmf, uint32_t(kSmf.size()))),
         kSmf},
        {"data chunk claims more than the file", Rmid(Chunk("data", kSmf, 0xFFFFFFF0u)), kSmf},
        {"data chunk not MIDI", Rmid(Chunk("data", "RIFFWAVE", 8)), std::nullopt},
        {"no data chunk", Rmid(Chunk("LIST", "abcd", 4)), std::nullopt},
        {"other chunk claims too much", Rmid(Chunk("LIST", "abcd", 0xFFFFFFFFu) + Chunk("data", kSmf, 22)),
         std::nullopt},
        {"RIFF but WAVE", "RIFF" + Le32(4) + "WAVE", std::nullopt},
        {"random bytes", "\x12\x34\x56 no midi here", std::nullopt},
        {"empty", "", std::nullopt},
        {"truncated RIFF", "RIFF\1\0", std::nullopt},
    };
    // A claimed size past the file's end is tolerated for the data chunk itself, which still
    // yields the whole kSmf. A preceding chunk claiming too much leaves nothing to find.
    for (const Case& c : cases) {
        const auto smf = StandardMidiBytes(Bytes(c.file));
        ASSERT_EQ(smf.has_value(), c.smf.has_value()) << c.name;
        if (smf) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(smf->data()), smf->size()), *c.smf) << c.name;
        }
    }
}

TEST(MidiFile, NamesTheSynthesizerPlays)
{
    // Extensions match regardless of case. "/x.mid/y.wav" fails because only the last path
    // component counts.
    for (const char* name : {"/a/b.mid", "X.MIDI", "song.Rmi", ".MID", ".rmi"})
        EXPECT_TRUE(IsMidiName(name)) << name;
    for (const char* name : {"a.mp3", "mid", "a.midx", "/x.mid/y.wav", ""})
        EXPECT_FALSE(IsMidiName(name)) << name;
}

}  // namespace
}  // namespace ss
