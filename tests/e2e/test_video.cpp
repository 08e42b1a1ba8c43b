// A video item on a real X server: its pictures on screen, its end bringing the next item, and
// nothing left behind when the show ends during music and video. Clips are made with ffmpeg.

#include "show_fixture.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kGreen = 0x30C050;

// Lists every path below the folder, recursively and relative to it, each followed by a space:
// "/r" holding "/r/a" gives "/a ". An empty folder gives "", so a failed check names the
// leftovers.
std::string Entries(const std::string& folder)
{
    std::string names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names += entry.path().string().substr(folder.size()) + " ";
    return names;
}

class VideoTest : public ShowTest {
protected:
    // Runs ffmpeg into the scratch folder; the file's bytes, or empty when ffmpeg is missing.
    std::string Ffmpeg(const std::string& arguments, const std::string& name)
    {
        const std::string out = scratch_ + "/" + name;
        // -nostdin keeps ffmpeg from reading the terminal, -y overwrites an existing file, and the
        // output name is quoted; error output is discarded.
        const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments + " '" + out + "' 2>/dev/null";
        // Any nonzero status, from a missing ffmpeg or a missing encoder, gives an empty string,
        // and the test then skips.
        if (std::system(command.c_str()) != 0)
            return {};
        std::ifstream in(out, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(VideoTest, AClipPlaysToItsEndAndTheNextItemFollows)
{
    StartServer();
    // The clip shows 1.5 seconds of red, then 1.5 seconds of blue, over a 3 second tone, so the
    // centre should go red, blue, then to the next item.
    const std::string clip =
        Ffmpeg("-f lavfi -i color=c=red:s=64x48:r=25:d=1.5 -f lavfi -i color=c=blue:s=64x48:r=25:d=1.5 "
               "-f lavfi -i sine=frequency=1000:duration=3 -filter_complex [0:v][1:v]concat=n=2:v=1[v] "
               "-map [v] -map 2:a -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a mp3",
               "clip.avi");
    const std::string tone = Ffmpeg("-f lavfi -i sine=frequency=440:duration=30 -c:a libmp3lame", "tone.mp3");
    if (clip.empty() || tone.empty())
        GTEST_SKIP() << "ffmpeg is missing";
    PackageContents show = ColourShow(kWidth, kHeight, {kGreen});
    PackageContents::Item video;
    video.Record.Extension = ".AVI";
    video.Blob.Data = clip;
    // Inserted before the green picture, so the clip plays first and green marks the item that
    // follows it.
    show.Items.insert(show.Items.begin(), video);
    // Unmuted, so both the clip's sound and the melody are played.
    show.Header.Mute = false;
    PackageContents::Item melody;
    melody.Record.Extension = ".MP3";
    melody.Blob.Data = tone;
    show.Melodies.push_back(melody);
    WritePackage(show);
    StartShow({"/s"});

    // ASSERT here because the later colour checks mean nothing if the clip never appeared.
    ASSERT_TRUE(WaitForCentreColour(0xFF0000, 5s)) << "centre shows " << std::hex << CentreColour();
    EXPECT_TRUE(WaitForCentreColour(0x0000FF, 5s)) << "centre shows " << std::hex << CentreColour();
    EXPECT_TRUE(WaitForCentreColour(kGreen, 5s)) << "centre shows " << std::hex << CentreColour();

    show_->Signal(SIGTERM);
    EXPECT_EQ(show_->Wait(3s), 0);
    // Comparing with "" makes the failure message list the files left behind.
    EXPECT_EQ(Entries(server_->RuntimeDir()), "") << "temporary files left behind";
}

TEST_F(VideoTest, TerminationDuringMusicAndVideoLeavesNothingBehind)
{
    StartServer();
    // A 20 second clip outlasts the test, so the termination falls in the middle of the video.
    const std::string clip = Ffmpeg("-f lavfi -i testsrc2=s=160x120:r=25:d=20 -c:v mpeg4", "long.avi");
    if (clip.empty())
        GTEST_SKIP() << "ffmpeg is missing";
    PackageContents show = ColourShow(kWidth, kHeight, {kGreen});
    PackageContents::Item video;
    // The bytes are the clip ffmpeg wrote as long.avi, labelled here with the extension ".MPG".
    video.Record.Extension = ".MPG";
    video.Blob.Data = clip;
    // The second clip is made ready while the first plays, from a file of its own.
    show.Items.insert(show.Items.begin(), {video, video});
    show.Header.Mute = false;
    PackageContents::Item melody;
    melody.Record.Extension = ".MID";
    melody.Blob.Data =
        std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x0c\0\xc0\x49\0\x90\x45\x64\x83\x60\xff\x2f\0", 34);
    show.Melodies.push_back(melody);
    WritePackage(show);
    StartShow({"/s"});
    // Waits until the centre pixel is no longer near colour 0 within 8, that is, until the video
    // has drawn something.
    ASSERT_TRUE(
        WaitForScreen([](const ScreenShot& s) { return !NearColour(s.Pixel(kWidth / 2, kHeight / 2), 0, 8); }, 5s));
    // Half a second more, so music and video are both playing when the signal arrives.
    std::this_thread::sleep_for(500ms);
    show_->Signal(SIGTERM);
    EXPECT_EQ(show_->Wait(3s), 0);
    EXPECT_EQ(Entries(server_->RuntimeDir()), "") << "temporary files left behind";
}

}  // namespace
}  // namespace ss::e2e
