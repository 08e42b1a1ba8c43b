#pragma once
// A tiny show package made on the fly, and a platform that records what the show asks of it.

#include "package/package_writer.h"
#include "platform/export/export_platform.h"
#include "show/fake_media.h"
#include "show/show.h"
#include "show/show_state.h"

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ss::test {

std::string ReadTestFile(const std::string& relativePath);  // under tests/data
std::string ReadTestFileAbsolute(const std::string& path);
std::string MakeTempDir();

struct ShowItem {
    std::string Extension;
    std::string Bytes;
    int Duration = 0;
};

// A package with sensible defaults (5 s per item, every exit condition on, one fade effect).
// `edit` may change the contents before they are written.
PackageContents DefaultContents(const std::vector<ShowItem>& items);
std::string WriteShowPackage(const PackageContents& contents, const std::string& dir);

ShowItem JpegItem(int duration = 0);
ShowItem PngItem();
ShowItem GifAnimItem();
ShowItem BrokenItem();
// A picture of one colour (0xRRGGBB) as a BMP item, 160 x 120 unless said.
ShowItem ColourItem(uint32_t rgb, int width = 160, int height = 120);

class FakePlatform : public ExportPlatform {
public:
    explicit FakePlatform(int monitors = 1, int width = 160, int height = 120);

    void Present(int m, const Bitmap32& frame) override;
    void PresentChanged(int m, const Bitmap32& frame, const Rect& changed) override;
    void ShowCursor(bool shown) override { Cursor = shown; }
    Point CursorPos() override { return CursorAt; }
    void ShowPresPanel(bool shown) override { PanelShown = shown; }
    void OpenAddress(const std::string& address) override { Opened.push_back(address); }
    void ShowErrorBox(const std::string&, const std::string& text) override { Errors.push_back(text); }
    void ReportError(const std::string& line) override { Reported.push_back(line); }
    std::unique_ptr<MediaPlayer> CreatePlayer() override { return Media.CreatePlayer(); }
    // The web: through Web when set, else the bodies of WebPages by address (any other address
    // fails). Downloads go to DataDir.
    HttpResult Get(const HttpRequest& request, const HttpSink& sink, std::stop_token stop) override;
    std::filesystem::path DataFolder() override { return DataDir; }
    Http* Web = nullptr;
    std::filesystem::path DataDir;

    // The desktop's wallpaper: set only when WallpaperDir is; SetWallpaper answers Refusal.
    std::filesystem::path WallpaperFolder() override { return WallpaperDir; }
    void DrawNotice(Bitmap32&, int x, int y, const std::string& text) override { Notices.push_back({x, y, text}); }
    std::string SetWallpaper(const std::filesystem::path& file, WallpaperPlacement placement) override;
    // The exit banner: recorded, and ended by BannerAnswer.
    BannerClick ShowBanner(const Bitmap32& picture, const BannerLayout& layout, bool linked) override;

    // While set, timers armed for a second or more never fire, as a timer starving under a busy
    // event loop would.
    bool StarveLongTimers = false;
    std::unique_ptr<ShowTimer> CreateTimer(std::function<void()> onTick) override;

    // Runs the show for `ms` with a frame every 16 ms.
    void Run(uint32_t ms);

    std::vector<int> Presents;              // the monitor of each frame presented
    std::vector<Color32> PresentedCentres;  // and the colour of its centre
    struct Change {
        int Monitor;
        Rect Changed;
        uint32_t Time;  // the show's clock
    };
    std::vector<Change> Changes;  // the presents of a part (also counted in Presents)
    std::vector<std::string> Opened;
    std::map<std::string, std::string> WebPages;
    std::vector<std::string> Errors;    // error boxes
    std::vector<std::string> Reported;  // lines on stderr
    bool Cursor = true;
    bool PanelShown = false;
    Point CursorAt;
    FakeMedia Media;
    std::ostringstream Log;

    std::filesystem::path WallpaperDir;
    std::string Refusal;
    struct Notice {
        int X, Y;
        std::string Text;
    };
    std::vector<Notice> Notices;
    struct WallpaperCall {
        std::filesystem::path File;
        WallpaperPlacement Placement;
        std::string Bytes;  // the file as it was when the desktop was told
    };
    std::vector<WallpaperCall> Wallpapers;
    struct BannerCall {
        int Width, Height;
        BannerLayout Layout;
        bool Linked;
    };
    std::vector<BannerCall> Banners;
    BannerClick BannerAnswer = BannerClick::Close;
};

// A show started on a FakePlatform as the saver (or a presentation), ended as a user would.
struct RunningShow {
    // `prepare`, when given, sets the platform up before the show starts.
    explicit RunningShow(const PackageContents& contents, int monitors = 1, bool presentation = false,
                         const std::function<void(FakePlatform&)>& prepare = {});
    // A transition worker sleeps on the virtual clock: end the show the way a user does, so that
    // it stops before the show goes.
    ~RunningShow();
    ShowState& S() { return Window->State(); }
    Color32 Centre(int m = 0)
    {
        return Window->ShownFrame(m).Pixel(Window->ShownFrame(m).Width() / 2, Window->ShownFrame(m).Height() / 2);
    }

    FakePlatform Platform;
    std::unique_ptr<Show> Window;
};

}  // namespace ss::test
