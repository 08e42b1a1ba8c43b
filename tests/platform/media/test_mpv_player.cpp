// The libmpv player as the show drives it: clips made ready ahead and played, and the cold start
// before mpv is up. No sound output; clips are made with ffmpeg (skipped without it).

#include "core/clock.h"
#include "core/queue_invoker.h"
#include "platform/media/mpv_media.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace ss {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Whether this process has `path` open.
bool OpenHere(const fs::path& path)
{
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
        std::error_code unreadable;
        if (fs::read_symlink(fd.path(), unreadable) == path)
            return true;
    }
    return false;
}

class MpvPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::setlocale(LC_NUMERIC, "C");
        setenv("SCREENSHOW_AUDIO_OUTPUT", "null", 1);
        std::string pattern = (fs::temp_directory_path() / "mpv_player_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = fs::canonical(pattern);
        for (const char* colour : {"red", "blue"}) {
            const std::string command = std::string("ffmpeg -nostdin -loglevel error -f lavfi -i color=c=") + colour +
                                        ":s=64x48:r=25:d=1 -c:v libx264 -preset ultrafast -pix_fmt yuv420p " +
                                        Clip(colour).string() + " 2>/dev/null";
            if (std::system(command.c_str()) != 0)
                GTEST_SKIP() << "ffmpeg with libx264 is missing";
        }
        std::ofstream(Clip("broken")) << "no clip at all";
        player_ = media_.CreatePlayer();
        player_->SetOnEnd([this](MediaEnd end) { ends_.push_back(end); });
        player_->SetOnPicture([this] { ++pictures_; });
    }

    void TearDown() override
    {
        player_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path Clip(const std::string& name) const { return dir_ / (name + ".mp4"); }

    // Runs the player's events for `time`.
    void RunFor(std::chrono::milliseconds time)
    {
        for (const auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
            invoker_.RunPending();
            std::this_thread::sleep_for(5ms);
        }
    }

    // Runs the player's events until `done` holds; false when it does not within 10 s (mpv is
    // slow under the thread sanitizer).
    bool RunUntil(const std::function<bool()>& done)
    {
        for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
            invoker_.RunPending();
            if (done())
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    // The centre of the picture now due, as 0xRRGGBB; none while there is no picture.
    std::optional<uint32_t> Centre()
    {
        Bitmap32 picture(64, 48);
        if (!player_->RenderPicture(picture, clock_.MsClock()))
            return std::nullopt;
        return picture.Pixel(32, 24) & 0xFFFFFF;
    }

    static MediaOptions Video()
    {
        MediaOptions options;
        options.Video = true;
        return options;
    }

    SystemClock clock_;
    QueueInvoker invoker_{clock_};
    MpvMediaPlayers media_{invoker_};
    fs::path dir_;
    std::unique_ptr<MediaPlayer> player_;
    std::vector<MediaEnd> ends_;
    int pictures_ = 0;
};

bool Reddish(std::optional<uint32_t> rgb)
{
    return rgb && (*rgb >> 16) > 0xC0 && ((*rgb >> 8) & 0xFF) < 0x40 && (*rgb & 0xFF) < 0x40;
}

bool Bluish(std::optional<uint32_t> rgb)
{
    return rgb && (*rgb >> 16) < 0x40 && ((*rgb >> 8) & 0xFF) < 0x40 && (*rgb & 0xFF) > 0xC0;
}

// The Play takes the clip the preload opened: removed from the folder meanwhile, it still plays.
TEST_F(MpvPlayerTest, APlayTakesItsPreloadWhichReportsNothing)
{
    const fs::path clip = Clip("red");
    player_->Preload(clip, Video());
    ASSERT_TRUE(RunUntil([&] { return OpenHere(clip); }));
    fs::remove(clip);
    RunFor(500ms);
    EXPECT_TRUE(ends_.empty());
    EXPECT_EQ(pictures_, 0);
    EXPECT_EQ(player_->VideoRect(), std::nullopt);

    player_->Play(clip, Video());
    EXPECT_TRUE(RunUntil([&] { return Reddish(Centre()); })) << std::hex << Centre().value_or(0);
    EXPECT_EQ(player_->VideoRect(), (Rect{0, 0, 64, 48}));
    ASSERT_TRUE(RunUntil([&] { return !ends_.empty(); }));
    EXPECT_EQ(ends_, std::vector{MediaEnd::Finished});
}

TEST_F(MpvPlayerTest, APlayOfAnotherClipThanThePreloadPlaysThatClip)
{
    player_->Preload(Clip("red"), Video());
    ASSERT_TRUE(RunUntil([&] { return OpenHere(Clip("red")); }));
    player_->Play(Clip("blue"), Video());
    EXPECT_TRUE(RunUntil([&] { return Bluish(Centre()); }));
}

TEST_F(MpvPlayerTest, APreloadThatFailsIsReportedByItsPlayOnly)
{
    player_->Preload(Clip("broken"), Video());
    RunFor(1500ms);
    EXPECT_TRUE(ends_.empty());
    player_->Play(Clip("broken"), Video());
    ASSERT_TRUE(RunUntil([&] { return !ends_.empty(); }));
    EXPECT_EQ(ends_, std::vector{MediaEnd::Failed});
}

// Closed while mpv still starts (the preload waits for it), and once the preload has the clip open.
TEST_F(MpvPlayerTest, CloseAfterAPreloadLeavesNothing)
{
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened);
        player_ = media_.CreatePlayer();
        player_->SetOnEnd([this](MediaEnd end) { ends_.push_back(end); });
        player_->SetOnPicture([this] { ++pictures_; });
        player_->Preload(Clip("red"), Video());
        if (opened)
            ASSERT_TRUE(RunUntil([&] { return OpenHere(Clip("red")); }));
        player_->Close();
        EXPECT_TRUE(RunUntil([&] { return !OpenHere(Clip("red")); })) << "the clip is still open";
        RunFor(500ms);
        EXPECT_TRUE(ends_.empty());
        EXPECT_EQ(pictures_, 0);
        EXPECT_EQ(Centre(), std::nullopt);
    }
}

TEST_F(MpvPlayerTest, APlayBeforeMpvIsUpStartsOnceItIs)
{
    player_->Play(Clip("blue"), Video());
    EXPECT_TRUE(RunUntil([&] { return Bluish(Centre()); }));
    ASSERT_TRUE(RunUntil([&] { return !ends_.empty(); }));
    EXPECT_EQ(ends_, std::vector{MediaEnd::Finished});
}

}  // namespace
}  // namespace ss
