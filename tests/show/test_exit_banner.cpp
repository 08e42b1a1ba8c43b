// The exit banner: where its window goes, which link a click opens, and that it shows once per
// run, after the show, whichever way the show ends.

#include "common/test_pictures.h"
#include "show/components/exit_banner.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

using namespace ss::test;

// Solid colours for the three show items; kBlue also fills the banner pictures.
constexpr uint32_t kRed = 0xE02020, kGreen = 0x20E020, kBlue = 0x2020E0;

TEST(ExitBanner, TheWindowIsCentredAndTheCloseGlyphKeepsToTheTopRight)
{
    // The window is centred with halves rounded down: (1920-342)/2 = 789 and (1080-292)/2 = 394,
    // and (1280-401)/2 = 439. The Close rect is relative to the window: 21 x 21 at y 8 and x =
    // width - 30, so 400 - 30 = 370. The last case adds the screen's 1920 offset.
    const struct {
        Rect Screen;
        int Width, Height;
        Rect Window, Close;
    } cases[] = {
        {MakeRect(0, 0, 1920, 1080), 400, 300, MakeRect(760, 390, 400, 300), MakeRect(370, 8, 21, 21)},
        {MakeRect(0, 0, 1920, 1080), 342, 292, MakeRect(789, 394, 342, 292), MakeRect(312, 8, 21, 21)},
        {MakeRect(0, 0, 1280, 1024), 401, 301, MakeRect(439, 361, 401, 301), MakeRect(371, 8, 21, 21)},
        {MakeRect(1920, 0, 1280, 720), 1280, 720, MakeRect(1920, 0, 1280, 720), MakeRect(1250, 8, 21, 21)},
    };
    for (const auto& c : cases) {
        const BannerLayout layout = LayOutBanner(c.Screen, c.Width, c.Height);
        EXPECT_EQ(layout.Window, c.Window) << c.Width << "x" << c.Height;
        EXPECT_EQ(layout.Close, c.Close) << c.Width << "x" << c.Height;
    }
}

// The header of a 24-bit BMP of that size, without its pixels.
std::string BmpHeaderOnly(int width, int height)
{
    // Starts from a valid 1 x 1 BMP, keeps only its 54-byte header, and writes width and height
    // little-endian at offsets 18 and 22. The header then claims a size with no pixel data behind
    // it.
    std::string bmp = SolidBmp(1, 1, 0);
    bmp.resize(54);
    for (int i = 0; i < 4; ++i) {
        bmp[size_t(18 + i)] = char((uint32_t(width) >> (8 * i)) & 0xFF);
        bmp[size_t(22 + i)] = char((uint32_t(height) >> (8 * i)) & 0xFF);
    }
    return bmp;
}

PackageContents BannerShow(const std::string& banner, const std::string& link, int speed = 10)
{
    // The banner is stored as a .bmp and the link as the banner's URL.
    PackageContents c = DefaultContents({ColourItem(kRed), ColourItem(kGreen), ColourItem(kBlue)});
    c.Header.EffectSpeed = speed;
    c.ExitBanner = banner;
    c.ExitBannerExtension = ".bmp";
    c.Texts.ExitBannerLinkUrl = link;
    return c;
}

void PressEscape(RunningShow& show)
{
    InputEvent e;
    e.Kind = InputKind::KeyDown;
    e.Key = kKeyEscape;
    // A key-down Escape ends the show through DeactivateScrSaver, which is where the banner is
    // asked for.
    show.Window->DeactivateScrSaver(e);
}

TEST(ExitBanner, AClickOnThePictureOpensAWebLinkAndNothingElse)
{
    // Only the https link clicked on the picture reaches Opened. A click on the close glyph opens
    // nothing. An empty link, a file URL or a command leaves the banner unlinked.
    const struct {
        const char* Link;
        BannerClick Click;
        bool Linked;
        bool Opened;
    } cases[] = {
        {"https://example.org/thanks", BannerClick::Picture, true, true},
        {"https://example.org/thanks", BannerClick::Close, true, false},
        {"", BannerClick::Picture, false, false},
        {"file:///etc/passwd", BannerClick::Picture, false, false},
        {"xterm -e sh", BannerClick::Picture, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Link);
        RunningShow show(BannerShow(SolidBmp(60, 40, kBlue), c.Link));
        show.Platform.BannerAnswer = c.Click;
        PressEscape(show);
        ASSERT_TRUE(show.Window->Terminated());
        ASSERT_EQ(show.Platform.Banners.size(), 1u);
        const auto& banner = show.Platform.Banners[0];
        EXPECT_EQ(banner.Width, 60);
        EXPECT_EQ(banner.Height, 40);
        // (160-60)/2 = 50 and (120-40)/2 = 40.
        EXPECT_EQ(banner.Layout.Window, MakeRect(50, 40, 60, 40));  // on the 160 x 120 screen
        EXPECT_EQ(banner.Linked, c.Linked);
        EXPECT_EQ(show.Platform.Opened, c.Opened ? std::vector<std::string>{c.Link} : std::vector<std::string>{});
    }
}

// Ended during a transition, the show closes when the transition has stopped: the close sequence
// and the item timer's end path both ask for the banner, and it shows once.
TEST(ExitBanner, ShowsOnceWhenTheShowEndsDuringATransition)
{
    RunningShow show(BannerShow(SolidBmp(60, 40, kBlue), "", 1));
    // At speed 1, a transition is running 5.1 s in.
    show.Platform.Run(5100);
    ASSERT_TRUE(show.S().TransRunning());
    PressEscape(show);
    EXPECT_TRUE(show.Platform.Banners.empty()) << "shown while the transition still ran";
    // Steps 16 ms at a time, at most 100 times, until the transition stops and the window
    // terminates.
    for (int i = 0; i < 100 && !show.Window->Terminated(); ++i)
        show.Platform.Run(16);
    ASSERT_TRUE(show.Window->Terminated());
    EXPECT_EQ(show.Platform.Banners.size(), 1u);
}

TEST(ExitBanner, NoWindowForAPictureThatCannotBeShownAndTheShowStillEnds)
{
    // 161 pixels is one wider than the 160 x 120 screen. The 20000 x 20000 header claims a huge
    // picture with no pixels behind it.
    const struct {
        const char* Name;
        std::string Banner;
    } cases[] = {
        {"no banner", ""},
        {"not a picture", "this is no picture"},
        {"larger than the screen", SolidBmp(161, 40, kBlue)},
        {"20000 x 20000", BmpHeaderOnly(20000, 20000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RunningShow show(BannerShow(c.Banner, "https://example.org"));
        PressEscape(show);
        EXPECT_TRUE(show.Window->Terminated());
        EXPECT_TRUE(show.Platform.Banners.empty());
        EXPECT_TRUE(show.Platform.Opened.empty());
    }
}

}  // namespace
}  // namespace ss
