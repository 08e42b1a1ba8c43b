// The preview inside the host's window: the package's preview picture stretched over it, and
// the end when the host takes its window away.

#include "host_window.h"
#include "show_fixture.h"

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kPreviewColour = 0x40B0A0;

class PreviewTest : public ShowTest {};

TEST_F(PreviewTest, ShowsPreviewPictureInHostWindowUntilItGoes)
{
    StartServer();
    PackageContents show = ColourShow(kWidth, kHeight, {0xE04020});
    show.Preview = SolidBmp(152, 112, kPreviewColour);
    WritePackage(show);
    HostWindow host(server_->Display(), 80, 60, 160, 120);  // centred on the screen
    ASSERT_TRUE(host.Created());
    StartShow({"/p", std::to_string(host.Id())});

    EXPECT_TRUE(WaitForCentreColour(kPreviewColour, 5s)) << "centre shows " << std::hex << CentreColour();
    host.Destroy();
    EXPECT_EQ(show_->Wait(3s), 0);
}

}  // namespace
}  // namespace ss::e2e
