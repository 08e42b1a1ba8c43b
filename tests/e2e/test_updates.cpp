// Media updates in the real player: a show whose update list is on a server on the loopback
// address shows the downloaded picture, and shows it again at the next start from the stored
// updates; a close while a download hangs ends at once and leaves no file.

#include "online/loopback_server.h"
#include "show_fixture.h"

#include <csignal>
#include <filesystem>
#include <thread>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
namespace fs = std::filesystem;

constexpr uint32_t kBlue = 0x2080E0;
constexpr uint32_t kGreen = 0x30C050;

class UpdatesTest : public ShowTest {
protected:
    void WriteUpdatingShow()
    {
        PackageContents show = ColourShow(kWidth, kHeight, {kBlue});
        show.Header.Seconds = 1;
        show.Header.MediaUpdatesEnabled = true;
        show.Header.DisableAutoupdate = false;
        show.Texts.UpdateUrl = web_.Url("/updates.xml");
        WritePackage(show);
    }
    void StartUpdatingShow() { StartShow({"/s"}, {"XDG_DATA_HOME=" + scratch_ + "/data"}); }
    fs::path Folder() const { return fs::path(scratch_) / "data" / "screenshow" / kShowTitle; }
    bool Requested(const std::string& path) const
    {
        for (const auto& r : web_.Requests())
            if (r.Path == path)
                return true;
        return false;
    }

    LoopbackServer web_;
};

TEST_F(UpdatesTest, DownloadedPictureJoinsTheShowAndStaysForTheNextStart)
{
    StartServer();
    web_.Route("/updates.xml",
               LoopbackServer::Body("<items><item><command>add</command><url>" + web_.Url("/green.bmp") +
                                    "</url><imagesize>stretch</imagesize></item></items>"));
    web_.Route("/green.bmp", LoopbackServer::Body(SolidBmp(kWidth, kHeight, kGreen)));
    WriteUpdatingShow();
    StartUpdatingShow();
    ASSERT_TRUE(WaitForCentreColour(kBlue, 5s)) << "centre shows " << std::hex << CentreColour();
    EXPECT_TRUE(WaitForCentreColour(kGreen, 10s)) << "centre shows " << std::hex << CentreColour();
    EXPECT_TRUE(fs::is_regular_file(Folder() / "green.bmp"));
    show_->Signal(SIGTERM);
    ASSERT_EQ(show_->Wait(3s), 0);

    // The list is gone; the stored update brings the picture back.
    web_.Route("/updates.xml", LoopbackServer::Status(404));
    web_.Route("/green.bmp", LoopbackServer::Status(404));
    StartUpdatingShow();
    EXPECT_TRUE(WaitForCentreColour(kGreen, 10s)) << "centre shows " << std::hex << CentreColour();
}

TEST_F(UpdatesTest, CloseWhileADownloadHangsEndsWithinASecond)
{
    StartServer();
    web_.Route("/updates.xml", LoopbackServer::Body("<items><item><command>add</command><url>" + web_.Url("/slow.bmp") +
                                                    "</url></item></items>"));
    web_.Route("/slow.bmp", LoopbackServer::Trickle(SolidBmp(kWidth, kHeight, kGreen)));
    WriteUpdatingShow();
    StartUpdatingShow();
    ASSERT_TRUE(WaitForCentreColour(kBlue, 5s));
    for (int i = 0; i < 100 && !Requested("/slow.bmp"); ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(Requested("/slow.bmp"));
    std::this_thread::sleep_for(300ms);
    show_->Signal(SIGTERM);
    EXPECT_EQ(show_->Wait(1s), 0) << "still running a second after the end was asked for";
    EXPECT_TRUE(fs::is_empty(server_->RuntimeDir())) << "temporary files left behind";
    EXPECT_TRUE(fs::is_empty(Folder())) << "a half download left behind";
}

}  // namespace
}  // namespace ss::e2e
