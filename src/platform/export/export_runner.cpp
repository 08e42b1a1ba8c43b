#include "platform/export/export_runner.h"

#include "platform/export/allocator_tuning.h"
#include "platform/export/export_platform.h"
#include "platform/export/png_write_queue.h"
#include "platform/export/stop_signals.h"
#include "platform/qt_image_loader.h"
#include "show/picture_prefetch.h"
#include "show/show.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <ostream>

namespace ss {

namespace {

std::string FramePath(const std::filesystem::path& dir, int k)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", k);
    return (dir / name).string();
}

} // namespace

int RunExport(const ExportOptions& options, std::ostream& err)
{
    TuneAllocatorForLargePictures();
    std::vector<std::filesystem::path> dirs;
    std::error_code ec;
    for (int m = 0; m < options.Monitors; ++m) {
        dirs.push_back(m == 0 ? std::filesystem::path(options.Dir)
                              : std::filesystem::path(options.Dir) / ("m" + std::to_string(m)));
        std::filesystem::create_directories(dirs.back(), ec);
        if (ec) {
            err << "cannot create " << dirs.back().string() << ": " << ec.message() << '\n';
            return 2;
        }
    }

    QtImageLoader pictureLoader;
    SetGenericPictureLoader(&pictureLoader);
    // Nobody waits for the export: abandoned decodes may end before the loader goes.
    struct Unregister {
        ~Unregister()
        {
            WaitForPreparations(std::chrono::hours(1));
            SetGenericPictureLoader(nullptr);
        }
    } unregister;

    ExportPlatform platform(options.Width, options.Height, options.Monitors, options.SettingsDir, err);
    const int64_t frames = std::max<int64_t>(1, int64_t(std::floor(options.Seconds * options.Fps + 1e-9)));
    const auto lengthMs = uint32_t(std::llround(double(frames) * 1000.0 / options.Fps));
    platform.OfflinePlayers().SetLengthMs(lengthMs);
    platform.SetStartTime(options.StartTime.value_or(int64_t(std::time(nullptr))));
    LaunchOptions launch;
    launch.Mode = RunMode::Saver;
    launch.PackagePath = options.PackagePath;
    launch.SettingsDir = options.SettingsDir;
    launch.Seed = options.Seed;
    launch.Export = options;

    Show window(platform.Services(), launch);
    // Whatever ends the export, the show ends as a user would end it, so that its workers stop
    // and its temporary files go.
    struct CloseShow {
        Show& Window;
        ExportPlatform& Platform;
        void Now()
        {
            Window.ActClose();
            for (int i = 0; i < 1000 && !Window.Terminated(); ++i)
                Platform.RunUntil(Platform.GetClock().MsClock() + 10);
        }
        ~CloseShow() { Now(); }
    } closeShow{window, platform};
    const StopSignals signals;
    window.FormCreate();
    platform.RunUntil(0);
    if (window.Terminated())
        return window.ExitCode() != 0 ? 1 : 0;

    Bitmap32 black;
    PngWriteQueue files;
    std::string error;
    for (int64_t k = 0; k < frames; ++k) {
        if (const int signal = signals.Received()) {
            const bool written = files.Finish(error);
            err << "screenshow: export stopped by signal " << signal << " after " << k << " frames\n";
            if (!written)
                err << error << '\n';
            return 128 + signal;
        }
        const auto time = uint32_t(std::llround(double(k) * 1000.0 / options.Fps));
        platform.RunUntil(time);
        platform.FrameTick();
        for (int m = 0; m < options.Monitors; ++m) {
            const Bitmap32* frame = m < window.MonitorCount() ? &window.ShownFrame(m) : nullptr;
            if (!frame || frame->Empty()) {
                black.SetSize(options.Width, options.Height);
                black.Clear(0xFF000000);
                frame = &black;
            }
            if (!files.Add(*frame, FramePath(dirs[size_t(m)], int(k)), error)) {
                err << error << '\n';
                return 2;
            }
        }
    }
    if (!files.Finish(error)) {
        err << error << '\n';
        return 2;
    }
    // The players stop at the end of the last frame's time, so the sound track is that long.
    platform.RunUntil(lengthMs);
    closeShow.Now();
    // The show's sound, when it made any.
    if (platform.OfflinePlayers().HasSound()) {
        if (!platform.OfflinePlayers().WriteTrack((dirs[0] / "audio.wav").string(), error)) {
            err << error << '\n';
            return 2;
        }
    }
    return 0;
}

} // namespace ss
