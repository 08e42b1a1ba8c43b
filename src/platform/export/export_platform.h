#pragma once
// The show's platform for offline rendering: virtual monitors side by side, timers on a virtual
// clock, a calendar time counted from a start time, a black desktop, no input, no windows; text
// through Qt on its offscreen platform. The driver moves the clock and runs the due
// timers and the workers' hand-overs in a fixed order, so every run is the same.

#include "core/clock.h"
#include "core/queue_invoker.h"
#include "online/http.h"
#include "platform/export/export_media.h"
#include "platform/qt/qt_text_engine.h"
#include "settings/file_settings_store.h"
#include "show/services/banner_window.h"
#include "show/services/display.h"
#include "show/services/input.h"
#include "show/services/shell.h"
#include "show/services/timers.h"
#include "show/services/wallpaper.h"
#include "show/show_services.h"
#include "sound/media_player.h"

#include <iosfwd>
#include <list>
#include <vector>

namespace ss {

// Each service of the show, offline. Tests derive their fakes from it. Offline there is no
// desktop: no wallpaper, and the exit banner closes at once; and no network, so that every run
// shows the same: every request fails, and nothing is downloaded. The media players come from
// the export's media module (export_media.h), silent ones without it.
class ExportPlatform : public Display,
                       public Timers,
                       public Input,
                       public Shell,
                       public MediaPlayers,
                       public Wallpaper,
                       public BannerWindow,
                       public Http {
public:
    ExportPlatform(int width, int height, int monitors, const std::string& settingsDir, std::ostream& err);
    ~ExportPlatform() override;

    ShowServices Services() { return {*this, *this, *this, *this, settings_, *this, text_, *this, *this, *this}; }

    int MonitorCount() override { return monitors_; }
    Rect MonitorRect(int m) override { return MakeRect(m * width_, 0, width_, height_); }
    void OpenWindows(int, const std::string&) override {}
    void Present(int, const Bitmap32&) override {}
    void HideWindows() override {}
    void CloseWindows() override {}
    void CaptureDesktop(Bitmap32& canvas, int monitor) override;

    std::unique_ptr<ShowTimer> CreateTimer(std::function<void()> onTick) override;
    std::unique_ptr<FrameTimer> CreateFrameTimer(std::function<void()> onFrame) override;
    Clock& GetClock() override { return clock_; }
    int64_t UnixTimeMs() override { return startMs_ + clock_.MsClock(); }
    MainThreadInvoker& Invoker() override { return invoker_; }

    void ShowCursor(bool) override {}
    Point CursorPos() override { return {}; }
    void PlacePresPanel(const Rect&) override {}
    void ShowPresPanel(bool) override {}
    void SetPresActions(bool, bool) override {}
    void OpenAddress(const std::string&) override {}
    void ReportError(const std::string& line) override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    void RelaunchSelf() override {}
    void Quit(int) override { quit_ = true; }
    std::filesystem::path DataFolder() override { return {}; }
    SettingsStore& Store() { return settings_; }
    std::unique_ptr<MediaPlayer> CreatePlayer() override { return media_->CreatePlayer(); }
    OfflinePlayers& Media() { return *media_; }
    std::filesystem::path WallpaperFolder() override { return {}; }
    void DrawNotice(Bitmap32&, int, int, const std::string&) override {}
    std::string SetWallpaper(const std::filesystem::path&, WallpaperPlacement) override { return "no desktop"; }
    BannerClick ShowBanner(const Bitmap32&, const BannerLayout&, bool) override { return BannerClick::Close; }
    HttpResult Get(const HttpRequest&, const HttpSink&, std::stop_token) override { return {false, "offline"}; }

    // Driver side.
    // The calendar time at clock time 0, seconds since 1970 (0 unless set).
    void SetStartTime(int64_t unixSeconds) { startMs_ = unixSeconds * 1000; }
    // Runs everything due up to and including `time`, in time order: workers' wake-ups and
    // hand-overs first, then the timers due at that moment in the order they were armed.
    void RunUntil(uint32_t time);
    // One frame of the frame timer, when it runs; then lets the workers settle.
    void FrameTick();
    bool QuitRequested() const { return quit_; }

    struct VirtualTimer;

private:
    void Settle();
    bool NextTimer(uint32_t& due, VirtualTimer*& timer);

    int width_, height_, monitors_;
    std::ostream& err_;
    VirtualClock clock_;
    QueueInvoker invoker_;
    FileSettingsStore settings_;
    std::unique_ptr<OfflinePlayers> media_;
    QtTextEngine text_;
    int64_t startMs_ = 0;
    std::list<VirtualTimer*> timers_;
    std::vector<std::function<void()>*> frameTimers_;
    uint64_t armCounter_ = 0;
    bool quit_ = false;
};

}  // namespace ss
