// The news panel in the real player: its feed on the tests' loopback server.

#include "online/loopback_server.h"
#include "show_fixture.h"

#include <thread>

namespace ss::e2e {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

constexpr uint32_t kGreen = 0x30C050;
constexpr uint32_t kYellow = 0xF0D020;

class NewsPanelTest : public ShowTest {};

TEST_F(NewsPanelTest, TheNextPictureShowsTheFeedsFirstItemInABoxTopLeft)
{
    LoopbackServer feeds;
    feeds.Route("/news.xml", LoopbackServer::Body("<rss version=\"2.0\"><channel><item><title>Headline</title>"
                                                  "<description>Some news</description></item></channel></rss>"));
    StartServer();
    PackageContents show = ColourShow(kWidth, kHeight, {kGreen, kYellow});
    show.Header.DisableRSS = false;
    show.Header.RssPosition = 1;
    show.Header.RssFontName = "DejaVu Sans";
    show.Header.RssFontSize = 10;
    show.Texts.RssUrl = feeds.Url("/news.xml");
    WritePackage(show);
    MoveMouse(40, 40);
    StartShow({"--presentation"}, {"http_proxy=", "HTTP_PROXY=", "https_proxy=", "HTTPS_PROXY="});
    ASSERT_TRUE(WaitForCentreColour(kGreen, 5s));
    // The feed is read while the first picture shows.
    for (int i = 0; i < 100 && feeds.Requests().empty(); ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_EQ(feeds.Requests().size(), 1u);
    EXPECT_EQ(feeds.Requests()[0].Headers.at("user-agent"), "Pavilux 5.0; RSS reader");
    std::this_thread::sleep_for(500ms);

    Click();
    ASSERT_TRUE(WaitForCentreColour(kYellow, 5s));
    // Half-transparent white over yellow in the top-left corner; the picture's own colour beside
    // the box.
    EXPECT_TRUE(WaitForScreen(
        [](const ScreenShot& shot) {
            return NearColour(shot.Pixel(2, 2), 0xF7E78F, 12) &&
                   NearColour(shot.Pixel(kWidth - 3, kHeight - 3), kYellow);
        },
        5s));
}

}  // namespace
}  // namespace ss::e2e
