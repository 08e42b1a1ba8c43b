// The export hears and sees what the screen would: music, video sound and MIDI mixed into
// audio.wav on the virtual clock, video pictures in the frames at their times. The media are
// made at test time with ffmpeg and by hand (MIDI).

#include "package/temp_folder.h"
#include "platform/export/export_runner.h"
#include "render/decode/picture_decoder.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace ss {
namespace {

using namespace ss::test;
namespace fs = std::filesystem;

// The sample rate audio.wav must have; Power and Peak turn seconds into sample indexes with it.
constexpr int kRate = 48000;

// Runs ffmpeg to make `name` in a fresh folder; returns the file's bytes.
std::string Ffmpeg(const std::string& arguments, const std::string& name)
{
    // Each file goes into a fresh temp folder. -y overwrites, -nostdin keeps ffmpeg off the test's
    // input, and a nonzero exit becomes an exception that fails the test.
    const std::string out = MakeTempDir() + "/" + name;
    const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments + " '" + out + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("cannot run: " + command);
    return ReadTestFileAbsolute(out);
}

std::string Tone(int hz, double seconds)
{
    std::ostringstream a;
    // The tone is encoded at 44100 Hz, not at kRate.
    a << "-f lavfi -i sine=frequency=" << hz << ":duration=" << seconds
      << ":sample_rate=44100 -c:a libmp3lame -b:a 96k";
    return Ffmpeg(a.str(), "tone.mp3");
}

// 1.5 s red, then 1.5 s blue, 64 x 48 at 25 fps, with a 1000 Hz tone.
std::string RedBlueClip()
{
    // Two colour sources are joined end to end as the picture stream, and the sine becomes PCM
    // sound in the same file.
    return Ffmpeg("-f lavfi -i color=c=red:s=64x48:r=25:d=1.5 -f lavfi -i color=c=blue:s=64x48:r=25:d=1.5 "
                  "-f lavfi -i sine=frequency=1000:duration=3 -filter_complex [0:v][1:v]concat=n=2:v=1[v] "
                  "-map [v] -map 2:a -c:v mpeg4 -q:v 2 -c:a pcm_s16le",
                  "clip.avi");
}

// One sustained flute A (440 Hz) of `seconds` as a standard MIDI file.
std::string FluteMidi(double seconds)
{
    // Two beats a second at 96 ticks each: 1.5 s gives 288 ticks.
    const int ticks = int(seconds * 2 * 96);  // 96 ticks a beat at 120 beats a minute
    // The opening events choose the instrument and start the note, each at delta time zero.
    std::string track = {0x00, char(0xC0), 73, 0x00, char(0x90), 69, 100};
    // Delta time as a variable-length number.
    std::string delta;
    // Seven bits per byte, most significant group first, with the high bit set on every byte but
    // the last. 288 = 2*128 + 32 gives 0x82 then 0x20.
    for (int v = ticks;; v >>= 7) {
        delta.insert(delta.begin(), char((v & 0x7F) | (delta.empty() ? 0 : 0x80)));
        if (v < 0x80)
            break;
    }
    // After the delta come the events that end the note and the track.
    track += delta + std::string{char(0x80), 69, 0} + std::string{0x00, char(0xFF), 0x2F, 0x00};
    // The length is given explicitly because the header holds zero bytes that would end a C
    // string.
    const std::string header = std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
    const uint32_t n = uint32_t(track.size());
    // The track length is written as a big-endian 32-bit count.
    return header + "MTrk" + std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + track;
}

std::string RiffWrapped(const std::string& smf)
{
    auto le = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // Sizes are little-endian. The RIFF size counts the 4-byte form type and the 8-byte data chunk
    // header plus the data, hence 12 + the file's size.
    return "RIFF" + le(uint32_t(12 + smf.size())) + "RMID" + "data" + le(uint32_t(smf.size())) + smf;
}

struct Track {
    std::vector<int16_t> Left;  // the left channel
    double Power(double from, double to, double hz) const
    {
        // Goertzel over [from, to) seconds: the tone's share of the signal at `hz`.
        const size_t a = size_t(from * kRate), b = std::min(Left.size(), size_t(to * kRate));
        if (b <= a)
            return 0;
        const double w = 2 * M_PI * hz / kRate, coeff = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (size_t i = a; i < b; ++i) {
            const double s = Left[i] / 32768.0 + coeff * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double n = double(b - a);
        // Scaling the magnitude by 2/n makes a full-scale sine at hz come out near 1.
        return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2)) * 2 / n;  // amplitude
    }
    double Peak(double from, double to) const
    {
        int peak = 0;
        // The largest absolute sample in the span, on the same 0 to 1 scale as Power.
        for (size_t i = size_t(from * kRate); i < std::min(Left.size(), size_t(to * kRate)); ++i)
            peak = std::max(peak, std::abs(int(Left[i])));
        return peak / 32768.0;
    }
};

Track ReadTrack(const std::string& path)
{
    const std::string wav = ReadTestFileAbsolute(path);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 | uint32_t(uint8_t(wav[at + 2])) << 16 |
               uint32_t(uint8_t(wav[at + 3])) << 24;
    };
    EXPECT_EQ(u32(24), uint32_t(kRate));
    // Only fixed offsets of a canonical 44-byte header are read.
    EXPECT_EQ(uint8_t(wav[22]), 2);   // stereo
    EXPECT_EQ(uint8_t(wav[34]), 16);  // bits
    Track t;
    // Samples start at byte 44, and each 4-byte frame holds left then right, so only its first two
    // bytes are kept.
    for (size_t at = 44; at + 4 <= wav.size(); at += 4)
        t.Left.push_back(int16_t(uint16_t(uint8_t(wav[at]) | uint8_t(wav[at + 1]) << 8)));
    return t;
}

ExportOptions Options(const std::string& package, double seconds)
{
    ExportOptions o;
    o.PackagePath = package;
    o.Dir = MakeTempDir();
    o.Seconds = seconds;
    o.Fps = 10;
    o.Width = 96;
    o.Height = 64;
    o.Seed = 3;
    o.SettingsDir = MakeTempDir();
    return o;
}

Color32 CentreOfFrame(const std::string& dir, int k)
{
    char name[32];
    // Frames are numbered with five digits; at 10 fps, frame 25 is 2.5 s.
    std::snprintf(name, sizeof name, "/frame-%05d.png", k);
    const std::string png = ReadTestFileAbsolute(dir + name);
    DecodeResult r = DecodePicture({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, ".PNG");
    // (48, 32) is the centre of the 96 x 64 frame. A frame that cannot be decoded gives 0, which
    // fails every Near check here.
    return r ? r->Picture.Pixel(48, 32) : 0;
}

bool Near(Color32 c, uint32_t rgb)
{
    // Each of the three low bytes may differ from the expected colour by at most 40.
    for (int shift : {0, 8, 16})
        if (std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 40)
            return false;
    return true;
}

TEST(ExportMedia, MusicAndAVideoItemAreHeardAndSeenAtTheirTimes)
{
    PackageContents c = DefaultContents({ColourItem(0x20E020, 96, 64), {".AVI", RedBlueClip()}});
    // The picture lasts 2 s and the clip 3 s, so 1 s (frame 10) is green, 2.5 s is red, 4.2 s is
    // blue, and 5.8 s is green again.
    c.Items[0].Record.Duration = 2;
    c.Header.EffectSpeed = 10;
    PackageContents::Item melody;
    melody.Record.Extension = ".MP3";
    melody.Blob = {Tone(440, 4), false};
    c.Melodies.push_back(melody);
    const std::string package = WriteShowPackage(c, MakeTempDir());
    const ExportOptions a = Options(package, 6), b = Options(package, 6);
    std::ostringstream err;
    ASSERT_EQ(RunExport(a, err), 0) << err.str();
    ASSERT_EQ(RunExport(b, err), 0) << err.str();

    // The picture for 2 s, then the clip's red and blue halves; its end brings the picture back.
    EXPECT_TRUE(Near(CentreOfFrame(a.Dir, 10), 0x20E020)) << std::hex << CentreOfFrame(a.Dir, 10);
    EXPECT_TRUE(Near(CentreOfFrame(a.Dir, 25), 0xFF0000)) << std::hex << CentreOfFrame(a.Dir, 25);
    EXPECT_TRUE(Near(CentreOfFrame(a.Dir, 42), 0x0000FF)) << std::hex << CentreOfFrame(a.Dir, 42);
    EXPECT_TRUE(Near(CentreOfFrame(a.Dir, 58), 0x20E020)) << std::hex << CentreOfFrame(a.Dir, 58);

    const Track t = ReadTrack(a.Dir + "/audio.wav");
    // 6 s at 48000 samples a second gives 288000 samples.
    EXPECT_EQ(t.Left.size(), size_t(6 * kRate));
    // Music alone, then music and the clip's sound, then the clip alone, then silence.
    EXPECT_GT(t.Power(0.5, 1.5, 440), 0.05);
    EXPECT_LT(t.Power(0.5, 1.5, 1000), 0.01);
    EXPECT_GT(t.Power(2.5, 3.5, 440), 0.05);
    EXPECT_GT(t.Power(2.5, 3.5, 1000), 0.05);
    EXPECT_LT(t.Power(4.2, 4.9, 440), 0.01);
    EXPECT_GT(t.Power(4.2, 4.9, 1000), 0.05);
    // The MP3 ends at 4 s and the clip at 5 s, so after 5.2 s the peak stays below 0.001.
    EXPECT_LT(t.Peak(5.2, 6), 0.001);

    // Two runs, the same frames and the same sound.
    for (const auto& entry : fs::directory_iterator(a.Dir))
        EXPECT_EQ(ReadTestFileAbsolute(entry.path().string()),
                  ReadTestFileAbsolute(b.Dir + "/" + entry.path().filename().string()))
            << entry.path().filename();
}

TEST(ExportMedia, MidiMelodiesPlainAndRiffWrappedAreSynthesized)
{
    // .MID holds the file as it is; .RMI wraps the same bytes in RiffWrapped.
    for (const std::string extension : {".MID", ".RMI"}) {
        SCOPED_TRACE(extension);
        PackageContents c = DefaultContents({ColourItem(0x202020, 96, 64)});
        PackageContents::Item melody;
        melody.Record.Extension = extension;
        const std::string smf = FluteMidi(1.5);
        melody.Blob = {extension == ".MID" ? smf : RiffWrapped(smf), true};
        c.Melodies.push_back(melody);
        const ExportOptions o = Options(WriteShowPackage(c, MakeTempDir()), 4);
        std::ostringstream err;
        ASSERT_EQ(RunExport(o, err), 0) << err.str();
        const Track t = ReadTrack(o.Dir + "/audio.wav");
        // The flute's A and nothing a fifth above it; after the note and its release, silence.
        EXPECT_GT(t.Power(0.3, 1.3, 440), 5 * t.Power(0.3, 1.3, 660));
        EXPECT_GT(t.Peak(0.3, 1.3), 0.01);
        // The 1.5 s note and its release are over well before 3.2 s.
        EXPECT_LT(t.Peak(3.2, 4), 0.001);
    }
}

TEST(ExportMedia, BadMediaAreSkippedSilentlyAndLeaveNoFiles)
{
    const std::string tone = Tone(440, 1);
    // A header claiming 100000 x 100000 pictures, followed by only 64 bytes.
    const std::string huge = "YUV4MPEG2 W100000 H100000 F25:1 Ip A1:1 C420jpeg\nFRAME\n" + std::string(64, '\x80');
    PackageContents c =
        DefaultContents({ColourItem(0x202020, 96, 64),
                         {".AVI", huge},
                         {".MPG", Ffmpeg("-f lavfi -i sine=frequency=300:duration=0.5 -f mpeg", "a.mpg")},
                         {".WMV", ""}});
    c.Header.Loop = true;
    auto melody = [](const std::string& ext, const std::string& bytes) {
        PackageContents::Item m;
        m.Record.Extension = ext;
        m.Blob = {bytes, false};
        return m;
    };
    std::string lyingWav = Ffmpeg("-f lavfi -i sine=frequency=500:duration=0.2 -c:a pcm_s16le", "w.wav");
    // In a canonical WAV header, bytes 40 to 42 are the low three bytes of the data chunk's size.
    lyingWav[40] = lyingWav[41] = lyingWav[42] = char(0xFF);  // the data chunk claims far more
    // A third of a valid MP3, the lying WAV, two broken MIDI files and an empty MP3.
    c.Melodies = {melody(".MP3", tone.substr(0, tone.size() / 3)), melody(".WAV", lyingWav),
                  melody(".MID", "\x4d\x54\x68\x64 random bytes \x01\x02\xff"), melody(".MID", "%&/()random"),
                  melody(".MP3", "")};
    // Every item lasts 1 s, and the show loops, so each bad item comes up more than once in 8 s.
    for (auto& item : c.Items)
        item.Record.Duration = 1;
    const ExportOptions o = Options(WriteShowPackage(c, MakeTempDir()), 8);
    std::ostringstream err;
    ASSERT_EQ(RunExport(o, err), 0) << err.str();
    // The melody must not leave a SSSND.MP3 behind in TempFolder.
    EXPECT_FALSE(fs::exists(TempFolder() + "SSSND.MP3"));
    // The truncated MP3 and the lying WAV still play what they hold.
    const Track t = ReadTrack(o.Dir + "/audio.wav");
    // The first 0.3 s come from the truncated MP3's 440 Hz tone.
    EXPECT_GT(t.Power(0, 0.3, 440), 0.05);
}

TEST(ExportMedia, ANonSoundfontMeansSilentMidiAndTheShowGoesOn)
{
    const std::string junk = MakeTempDir() + "/junk.sf2";
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("not a soundfont", f);
    std::fclose(f);
    // SCREENSHOW_SOUNDFONT names the soundfont file. It is cleared straight after RunExport,
    // before any check can end the test, so it does not reach later tests.
    setenv("SCREENSHOW_SOUNDFONT", junk.c_str(), 1);
    PackageContents c = DefaultContents({ColourItem(0x202020, 96, 64)});
    PackageContents::Item midi;
    midi.Record.Extension = ".MID";
    midi.Blob = {FluteMidi(1), false};
    c.Melodies = {midi};
    const ExportOptions o = Options(WriteShowPackage(c, MakeTempDir()), 2);
    std::ostringstream err;
    const int code = RunExport(o, err);
    unsetenv("SCREENSHOW_SOUNDFONT");
    EXPECT_EQ(code, 0) << err.str();
    // With the MIDI silent, no audio.wav is written at all, yet the export still returns 0.
    EXPECT_FALSE(fs::exists(o.Dir + "/audio.wav"));
}

}  // namespace
}  // namespace ss
