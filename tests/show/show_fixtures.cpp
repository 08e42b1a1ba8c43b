/*
 * Provides the show test fixtures: test data reading, temporary folders, packages built from
 * items, and a FakePlatform. FakePlatform builds on ExportPlatform's clock and timers but records
 * presents, wallpapers, banners, errors and web requests. RunningShow writes a package and starts
 * a Show as the saver with a fixed seed. Its destructor closes the show through ActClose, runs
 * frames until it terminates and waits for picture preparations.
 */
#include "show_fixtures.h"

#include "common/test_pictures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ss::test {

std::string ReadTestFileAbsolute(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened throws with its path, so a missing fixture fails loudly rather
    // than reading as empty.
    if (!in)
        throw std::runtime_error("missing file " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadTestFile(const std::string& relativePath)
{
    return ReadTestFileAbsolute(std::string(SCREENSHOW_TEST_DATA) + "/" + relativePath);
}

std::string MakeTempDir()
{
    // Removed when the test program ends.
    static struct Made {
        std::vector<std::string> Dirs;
        ~Made()
        {
            for (const auto& d : Dirs)
                std::filesystem::remove_all(d);
        }
    } made;
    std::string pattern = "/tmp/show_tests_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the folder actually created.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp");
    made.Dirs.push_back(pattern);
    return pattern;
}

PackageContents DefaultContents(const std::vector<ShowItem>& items)
{
    PackageContents c;
    PackageHeader& h = c.Header;
    h.Seconds = 5;
    h.EffectSpeed = 10;
    h.BackgroundColour1 = 0x00402010;
    h.BackgroundColour2 = 0x00804020;
    h.BackgroundStyle = 1;
    // Every exit condition is on, and presentation mode is allowed.
    h.ExitMouseMove = h.ExitMouseButton = h.ExitKeyboard = h.ExitESC = true;
    h.AllowPresentation = true;
    c.Texts.SaverTitle = "Show Test";
    c.Texts.DefaultEffects = std::string(1, char(115));
    for (const ShowItem& item : items) {
        PackageContents::Item entry;
        entry.Record.Extension = item.Extension;
        entry.Record.Duration = item.Duration;
        entry.Blob.Data = item.Bytes;
        // Every item blob is marked for compression.
        entry.Blob.Compress = true;
        c.Items.push_back(entry);
    }
    return c;
}

std::string WriteShowPackage(const PackageContents& contents, const std::string& dir)
{
    const std::string path = dir + "/show.pkg";
    WritePackage(contents, "", path);
    return path;
}

HttpResult FakePlatform::Get(const HttpRequest& request, const HttpSink& sink, std::stop_token stop)
{
    // Web takes precedence; otherwise the exact URL is looked up, and an unknown one fails without
    // calling the sink.
    if (Web)
        return Web->Get(request, sink, std::move(stop));
    const auto page = WebPages.find(request.Url);
    if (page == WebPages.end())
        return {false, "the server answered HTTP 404"};
    sink(page->second);
    return {true, {}};
}

std::string FakePlatform::SetWallpaper(const std::filesystem::path& file, WallpaperPlacement placement)
{
    // The file is read at once, so Bytes shows it as it was when the call was made; a missing file
    // throws.
    Wallpapers.push_back({file, placement, ReadTestFileAbsolute(file.string())});
    return Refusal;
}

BannerClick FakePlatform::ShowBanner(const Bitmap32& picture, const BannerLayout& layout, bool linked)
{
    // Only the picture's size is kept, not its pixels.
    Banners.push_back({picture.Width(), picture.Height(), layout, linked});
    return BannerAnswer;
}

ShowItem JpegItem(int duration)
{
    return {".JPG", ReadTestFile("pictures/jpeg_420.jpg"), duration};
}
ShowItem PngItem()
{
    return {".png", ReadTestFile("pictures/png_rgba.png")};
}
ShowItem GifAnimItem()
{
    return {".GIF", ReadTestFile("pictures/gif_anim.gif")};
}
ShowItem BrokenItem()
{
    return {".JPG", "this is no picture"};
}
ShowItem ColourItem(uint32_t rgb, int width, int height)
{
    return {".BMP", SolidBmp(width, height, rgb)};
}

// Each platform gets its own temporary folder.
FakePlatform::FakePlatform(int monitors, int width, int height)
    : ExportPlatform(width, height, monitors, MakeTempDir(), Log)
{}

void FakePlatform::Present(int m, const Bitmap32& frame)
{
    Presents.push_back(m);
    PresentedCentres.push_back(frame.Pixel(frame.Width() / 2, frame.Height() / 2));
}

void FakePlatform::PresentChanged(int m, const Bitmap32& frame, const Rect& changed)
{
    // Also goes through Present, so a partial update is counted in Presents and PresentedCentres
    // too.
    Changes.push_back({m, changed, GetClock().MsClock()});
    Present(m, frame);
}

namespace {

struct StarvingTimer final : ShowTimer {
    StarvingTimer(std::unique_ptr<ShowTimer> timer, const bool& starve) : Timer(std::move(timer)), Starve(starve) {}
    void Start(uint32_t intervalMs) override
    {
        // Checked at each Start, through a reference to StarveLongTimers, so a test can switch it
        // mid-run. While it is set, an interval of 1000 ms or more stops the inner timer instead,
        // so it never fires; shorter intervals pass through.
        if (Starve && intervalMs >= 1000)
            Timer->Stop();
        else
            Timer->Start(intervalMs);
    }
    void Stop() override { Timer->Stop(); }
    std::unique_ptr<ShowTimer> Timer;
    const bool& Starve;
};

}  // namespace

std::unique_ptr<ShowTimer> FakePlatform::CreateTimer(std::function<void()> onTick)
{
    return std::make_unique<StarvingTimer>(ExportPlatform::CreateTimer(std::move(onTick)), StarveLongTimers);
}

void FakePlatform::Run(uint32_t ms)
{
    const uint32_t end = GetClock().MsClock() + ms;
    // The signed difference keeps the loop right if the clock wraps. Time moves in 16 ms steps, so
    // Run(40) from 0 runs frames at 16, 32 and 48.
    for (uint32_t t = GetClock().MsClock(); int32_t(end - t) > 0;) {
        t += 16;
        RunUntil(t);
        FrameTick();
    }
}

RunningShow::RunningShow(const PackageContents& contents, int monitors, bool presentation,
                         const std::function<void(FakePlatform&)>& prepare)
    : Platform(monitors)
{
    // Runs before the Show is made, so the show sees the prepared platform from its start.
    if (prepare)
        prepare(Platform);
    LaunchOptions o;
    o.Mode = RunMode::Saver;
    o.PresentationMode = presentation;
    o.Seed = 7;  // the same run each time
    o.PackagePath = WriteShowPackage(contents, MakeTempDir());
    Window = std::make_unique<Show>(Platform.Services(), o);
    Window->FormCreate();
    // Runs whatever is already due at time 0 before the constructor returns.
    Platform.RunUntil(0);
}

RunningShow::~RunningShow()
{
    Window->ActClose();
    // Gives the show at most 100 runs of 16 ms, 1.6 s on the show's clock, to terminate.
    for (int i = 0; i < 100 && !Window->Terminated(); ++i)
        Platform.Run(16);
    WaitForPreparations(std::chrono::seconds(30));  // abandoned decodes end before the next test
}

}  // namespace ss::test
