// What a picture item looks like on screen: its treatments and mask, transparent and animated
// GIFs over the background, the slide zoom, and formats the platform decodes.

#include "common/test_pictures.h"
#include "package/package.h"
#include "platform/export/export_runner.h"
#include "platform/qt_image_loader.h"
#include "render/decode/decode_generic.h"
#include "render/decode/picture_decoder.h"
#include "render/treatments.h"
#include "show/components/motion.h"
#include "show/opening_picture.h"
#include "show/picture_prefetch.h"
#include "show_fixtures.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace ss {
namespace {

using namespace ss::test;

// RGB of a frame pixel, alpha dropped.
uint32_t Rgb(Color32 c)
{
    return c & 0xFFFFFF;
}
int Channel(Color32 c, int shift)
{
    return int((c >> shift) & 0xFF);
}

// Within the few steps bilinear scaling adds near an edge.
bool Near(Color32 c, uint32_t rgb)
{
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(c, shift) - int((rgb >> shift) & 0xFF)) > 12)
            return false;
    return true;
}

// A show over a plain background of `rgb` (both background colours the same).
PackageContents OverPlainBackground(const std::vector<ShowItem>& items, uint32_t rgb)
{
    PackageContents c = DefaultContents(items);
    const uint32_t windows = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);  // 0x00BBGGRR
    c.Header.BackgroundColour1 = c.Header.BackgroundColour2 = int32_t(windows);
    return c;
}

constexpr uint32_t kBackground = 0x604020;

// Mirrored left-right, greyed, and masked to its top half: each quadrant shows one fact.
TEST(ShowPictures, TreatmentsAndMaskReachTheFrame)
{
    const std::string picture = Bmp(160, 120, [](int x, int) { return x < 80 ? 0xFF0000u : 0x0000FFu; });
    const std::string mask = Bmp(160, 120, [](int, int y) { return y < 60 ? 0xFFFFFFu : 0x000000u; });
    PackageContents c = OverPlainBackground({{".BMP", picture}}, kBackground);
    c.Items[0].Record.ItemFlags = FlipHorizontal | Grayscale;
    c.Items[0].Record.MaskIndex = 0;
    c.Masks.push_back({MaskRecord{.MaskFormat = 0}, PackageBlob{mask, true}});
    RunningShow show(c);
    const Bitmap32& frame = show.Window->ShownFrame(0);
    EXPECT_EQ(Rgb(frame.Pixel(40, 30)), 0x1A1A1Au);    // blue, mirrored to the left, grey 0.1 x 255
    EXPECT_EQ(Rgb(frame.Pixel(120, 30)), 0x4C4C4Cu);   // red on the right, grey 0.3 x 255
    EXPECT_EQ(Rgb(frame.Pixel(40, 90)), kBackground);  // masked out
    EXPECT_EQ(Rgb(frame.Pixel(120, 90)), kBackground);
}

// A 4 x 3 GIF fitted to 160 x 120: every GIF pixel is a 40 x 40 square of the screen.
Color32 AtGifPixel(const Bitmap32& frame, int x, int y)
{
    return frame.Pixel(x * 40 + 20, y * 40 + 20);
}

constexpr uint32_t kGreenBackground = 0x00C800;

TEST(ShowPictures, TransparentGifPixelsShowTheBackgroundWithoutADarkRim)
{
    // Index 1 is the transparent one; index 2 has the same colour and is meant to be seen.
    GifFrameSpec frame{.Width = 4, .Height = 3, .Indices = {0, 0, 1, 1, 0, 0, 1, 1, 2, 0, 1, 1}, .TransparentIndex = 1};
    const std::string gif = Gif(4, 3, {0xFFFFFF, 0x000000, 0x000000}, {frame}, false);
    RunningShow show(OverPlainBackground({{".GIF", gif}}, kGreenBackground));
    const Bitmap32& shown = show.Window->ShownFrame(0);
    EXPECT_EQ(Rgb(AtGifPixel(shown, 3, 1)), kGreenBackground);
    EXPECT_TRUE(Near(AtGifPixel(shown, 0, 2), 0x000000u)) << std::hex << AtGifPixel(shown, 0, 2);
    // Across the edge between white and transparent, scaling blends white into the background:
    // no pixel there is darker than both.
    for (int x = 60; x < 100; ++x)
        EXPECT_GE(Channel(shown.Pixel(x, 40), 8), 0xC8 - 2) << "x " << x;
}

// Frame 0 covers the screen and is cleared to the background when it ends; frame 1 draws one
// pixel. The GIF has no transparent colour at all.
TEST(ShowPictures, AGifFrameRestoredToTheBackgroundShowsTheShowsBackground)
{
    GifFrameSpec first{.Width = 4, .Height = 3, .Indices = std::vector<uint8_t>(12, 0), .Disposal = 2, .DelayCs = 50};
    GifFrameSpec second{.Width = 1, .Height = 1, .Indices = {1}, .DelayCs = 50};
    const std::string gif = Gif(4, 3, {0xFFFFFF, 0xFF0000}, {first, second}, true);
    RunningShow show(OverPlainBackground({{".GIF", gif}, ColourItem(0x0000FF)}, kGreenBackground));
    show.Platform.Run(200);
    EXPECT_EQ(Rgb(AtGifPixel(show.Window->ShownFrame(0), 3, 2)), 0xFFFFFFu);
    show.Platform.Run(500);
    EXPECT_TRUE(Near(AtGifPixel(show.Window->ShownFrame(0), 0, 0), 0xFF0000u));
    EXPECT_EQ(Rgb(AtGifPixel(show.Window->ShownFrame(0), 3, 2)), kGreenBackground);
}

// The picture's pixels: how many, and how much of the box around them they fill.
struct Coverage {
    int Count = 0;
    int BoxArea = 0;
};

Coverage RedCoverage(const Bitmap32& frame)
{
    Coverage c;
    int left = frame.Width(), top = frame.Height(), right = -1, bottom = -1;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            if (Channel(frame.Pixel(x, y), 16) > 0x90) {
                ++c.Count;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    c.BoxArea = c.Count ? (right - left + 1) * (bottom - top + 1) : 0;
    return c;
}

TEST(ShowPictures, TheSlideZoomGrowsAndTurnsThePictureOnScreen)
{
    PackageContents c = OverPlainBackground({ColourItem(0xE00000, 80, 60), ColourItem(0x0000E0)}, kBackground);
    c.Header.SizeMode = 2;  // natural size, centred
    c.Header.MotionDrift = c.Header.MotionRotate = true;
    RunningShow show(c);
    ASSERT_NE(show.S().Find<Motion>()->State().TotalAngle, 0);
    show.Platform.Run(32);
    const Coverage start = RedCoverage(show.Window->ShownFrame(0));
    EXPECT_NEAR(start.Count, 80 * 60, 80 * 60 / 50);
    show.Platform.Run(4000);
    const Coverage later = RedCoverage(show.Window->ShownFrame(0));
    EXPECT_GT(later.Count, start.Count * 21 / 20);  // at least 5 % larger
    // Turned, the picture leaves the corners of its bounding box to the background; unturned it
    // fills the box.
    EXPECT_EQ(start.Count, start.BoxArea);
    EXPECT_LT(later.Count, later.BoxArea * 99 / 100);
}

std::string SolidTiff(uint32_t rgb)
{
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "TIFF");
    return bytes.toStdString();
}

TEST(ShowPictures, AFirstPictureInAFormatOfThePlatformPlaysInTheExport)
{
    const std::string package =
        WriteShowPackage(DefaultContents({{".TIF", SolidTiff(0x20A040)}, ColourItem(0x0000FF)}), MakeTempDir());
    ExportOptions o;
    o.PackagePath = package;
    o.Dir = MakeTempDir();
    o.Seconds = 0.5;
    o.Fps = 2;
    o.Width = 64;
    o.Height = 48;
    o.SettingsDir = MakeTempDir();
    std::ostringstream err;
    ASSERT_EQ(RunExport(o, err), 0) << err.str();
    const std::string png = ReadTestFileAbsolute(o.Dir + "/frame-00000.png");
    const DecodeResult frame = DecodePicture({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, ".PNG");
    ASSERT_TRUE(frame);
    EXPECT_EQ(Rgb(frame->Picture.Pixel(32, 24)), 0x20A040u);
}

// The first picture may be prepared before the platform's decoders are there; the show then
// prepares it once more.
TEST(ShowPictures, AFirstPicturePreparedTooEarlyIsPreparedAgain)
{
    const PackageContents contents = DefaultContents({{".TIF", SolidTiff(0x20A040)}, ColourItem(0x0000FF)});
    FakePlatform platform;
    LaunchOptions o;
    o.Mode = RunMode::Saver;
    o.PackagePath = WriteShowPackage(contents, MakeTempDir());
    auto request = OpeningPictureRequest(o, platform.Store(), 160, 120);
    ASSERT_TRUE(request);
    PicturePrefetch early;
    early.Start(*request);
    early.Wait();  // no decoder for TIFF yet: this failed

    QtImageLoader loader;
    SetGenericPictureLoader(&loader);
    Show show(platform.Services(), o);
    show.AdoptPreparedPicture(std::move(early));
    show.FormCreate();
    SetGenericPictureLoader(nullptr);
    EXPECT_EQ(show.State().CurrentItem, 0);
    EXPECT_EQ(Rgb(show.ShownFrame(0).Pixel(80, 60)), 0x20A040u);
    show.ActClose();
}

// The generic loader may need its first use on a thread that lives as long as the program (Qt's
// plugins do): a worker gets a picture of its kind only after the thread that started it
// prepared the loader. Pictures we decode ourselves leave it alone, as setting it up is slow.
TEST(ShowPictures, WorkersGetTheGenericLoaderPreparedByTheThreadThatStartedThem)
{
    struct Loader final : GenericPictureLoader {
        void Prepare() override { PreparedOn.push_back(std::this_thread::get_id()); }
        DecodeResult Load(std::span<const uint8_t>, std::string_view) override
        {
            PreparedFirst = !PreparedOn.empty();
            return DecodeResult::Fail("not needed");
        }
        std::vector<std::thread::id> PreparedOn;
        bool PreparedFirst = false;
    } loader;
    SetGenericPictureLoader(&loader);
    const Package package = ReadPackage(
        WriteShowPackage(DefaultContents({ColourItem(0x0000FF), {".TIF", SolidTiff(0x20A040)}}), MakeTempDir()));
    for (int index : {0, 1}) {
        PicturePrefetch worker;
        worker.Start(MakePictureRequest(package, package.Header(), 0, index, 160, 120));
        worker.Wait();
    }
    SetGenericPictureLoader(nullptr);
    EXPECT_EQ(loader.PreparedOn, std::vector{std::this_thread::get_id()}) << "the BMP must not prepare it";
    EXPECT_TRUE(loader.PreparedFirst);
}

// Reading the screen takes about as long as a first picture that is nearly decoded: a show whose
// first picture is prepared already, or is about to be, draws it at once and takes no desktop copy
// nobody would see. Otherwise the copy is what the screen shows until the picture is decoded.
TEST(ShowPictures, TakesTheDesktopCopyOnlyWhenTheFirstPictureIsNotNearlyReady)
{
    struct CountingPlatform final : FakePlatform {
        void CaptureDesktop(Bitmap32& canvas, int) override
        {
            ++Captures;
            canvas.Clear(0xFF123456);
        }
        int Captures = 0;
    };
    // ".SLW" pictures: 32 x 24 of one colour, after the given time.
    struct SlowLoader final : GenericPictureLoader {
        DecodeResult Load(std::span<const uint8_t>, std::string_view) override
        {
            std::this_thread::sleep_for(Delay);
            DecodedPicture picture;
            picture.Picture.SetSize(32, 24);
            picture.Picture.Clear(0xFF20A040);
            return DecodeResult::Ok(std::move(picture));
        }
        std::chrono::milliseconds Delay{};
    } loader;
    SetGenericPictureLoader(&loader);
    const PackageContents contents = DefaultContents({{".SLW", "slow"}, ColourItem(0x0000FF)});
    const struct {
        const char* Name;
        bool Early;  // the picture was started before the show
        std::chrono::milliseconds Delay;
        bool Copied;
    } kCases[] = {
        {"none started", false, std::chrono::milliseconds(0), true},
        {"prepared", true, std::chrono::milliseconds(0), false},
        {"about to be", true, std::chrono::milliseconds(40), false},
        {"far from it", true, std::chrono::milliseconds(1000), true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.Name);
        loader.Delay = c.Delay;
        CountingPlatform platform;
        LaunchOptions o;
        o.Mode = RunMode::Saver;
        o.PackagePath = WriteShowPackage(contents, MakeTempDir());
        Show show(platform.Services(), o);
        if (c.Early) {
            auto request = OpeningPictureRequest(o, platform.Store(), 160, 120);
            ASSERT_TRUE(request);
            PicturePrefetch early;
            early.Start(*request);
            if (c.Delay.count() == 0)
                early.FinishedWithin(std::chrono::seconds(30));
            show.AdoptPreparedPicture(std::move(early));
        }
        show.FormCreate();
        EXPECT_EQ(platform.Captures, c.Copied ? 1 : 0);
        EXPECT_EQ(Rgb(show.ShownFrame(0).Pixel(80, 60)), c.Copied ? 0x123456u : 0x20A040u);
        show.ActClose();
        WaitForPreparations(std::chrono::seconds(30));
    }
    SetGenericPictureLoader(nullptr);
}

}  // namespace
}  // namespace ss
