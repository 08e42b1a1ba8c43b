/*
 * Runs an export from start to end. It opens a sink: a threaded video file from the media module
 * when a video path is given, or else a PNG folder. It then installs a Qt picture loader and
 * builds an offline platform and a Show in saver mode. The virtual clock advances one frame at a
 * time, and at each step the sink receives every monitor's frame, black where a monitor has none,
 * followed by the sound track up to that frame's time. Two guards are destroyed in reverse order
 * of declaration on every return, so the show is closed and destroyed before the loader is
 * unregistered.
 */
#include "platform/export/export_runner.h"

#include "platform/export/allocator_tuning.h"
#include "platform/export/export_platform.h"
#include "platform/export/png_folder_sink.h"
#include "platform/export/progress_line.h"
#include "platform/export/stop_signals.h"
#include "platform/export/threaded_video_sink.h"
#include "platform/qt_image_loader.h"
#include "show/picture_prefetch.h"
#include "show/show.h"

#include <cmath>
#include <ctime>
#include <memory>
#include <ostream>

namespace ss {

namespace {

// PNG frames in a folder, or one video file.
std::unique_ptr<FrameSink> OpenSink(const ExportOptions& options, ExportMedia* media, std::string& error)
{
    // A video path wins over the folder; the video needs the media module, and `media` is null
    // when it could not be loaded.
    if (!options.VideoPath.empty()) {
        if (!media) {
            error = "cannot write " + options.VideoPath + " without the export's media module " + kExportMediaModule;
            return nullptr;
        }
        std::unique_ptr<FrameSink> file =
            media->OpenVideoFile(options.VideoPath, options.Width, options.Height, options.Fps, error);
        if (!file)
            return nullptr;
        return std::make_unique<ThreadedVideoSink>(std::move(file));
    }
    auto folder = std::make_unique<PngFolderSink>();
    if (!folder->Open(options.Dir, options.Monitors, error))
        return nullptr;
    return folder;
}

}  // namespace

int RunExport(const ExportOptions& options, std::ostream& err)
{
    TuneAllocatorForLargePictures();
    std::string error;
    std::unique_ptr<FrameSink> sink = OpenSink(options, LoadExportMedia(err), error);
    if (!sink) {
        err << error << '\n';
        return 2;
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
    // Whole frames that fit in the length, at least one: 2.5 s at 30 fps gives 75, and the 1e-9
    // keeps a product such as 74.9999999 from dropping to 74. Zero seconds still gives one frame.
    const int64_t frames = std::max<int64_t>(1, int64_t(std::floor(options.Seconds * options.Fps + 1e-9)));
    // The track covers exactly the frames' time: 75 frames at 30 fps gives 2500 ms, and 10 frames
    // at 24 fps gives 416.67, rounded to 417.
    const auto lengthMs = uint32_t(std::llround(double(frames) * 1000.0 / options.Fps));
    platform.Media().SetLengthMs(lengthMs);
    // Without a given start time, the show's calendar starts at the current wall-clock second.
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
            // Gives the show at most 1000 steps of 10 ms of virtual time, 10 s in all, to finish
            // closing.
            for (int i = 0; i < 1000 && !Window.Terminated(); ++i)
                Platform.RunUntil(Platform.GetClock().MsClock() + 10);
        }
        ~CloseShow() { Now(); }
    } closeShow{window, platform};
    const StopSignals signals;
    window.FormCreate();
    // Runs only what is due at time 0, so a package that cannot start has terminated here and no
    // frame is written; a non-zero show exit code becomes 1.
    platform.RunUntil(0);
    if (window.Terminated())
        return window.ExitCode() != 0 ? 1 : 0;

    Bitmap32 black;
    std::vector<const Bitmap32*> shown(size_t(options.Monitors));
    OfflinePlayers& media = platform.Media();
    ProgressLine progress(frames);
    for (int64_t k = 0; k < frames; ++k) {
        if (const int signal = signals.Received()) {
            err << "screenshow: export stopped by signal " << signal << " after " << k << " frames\n";
            // Follows the shell convention for a process ended by a signal: signal 2 gives 130.
            return 128 + signal;
        }
        // Frame k's time is k / fps, rounded to whole ms: at 30 fps, frame 1 is at 33 ms and frame
        // 2 at 67 ms.
        const auto time = uint32_t(std::llround(double(k) * 1000.0 / options.Fps));
        platform.RunUntil(time);
        platform.FrameTick();
        for (int m = 0; m < options.Monitors; ++m) {
            // Monitors beyond the show's count, or whose frame is still empty, get the black
            // picture, so the sink always receives one frame per monitor.
            const Bitmap32* frame = m < window.MonitorCount() ? &window.ShownFrame(m) : nullptr;
            if (!frame || frame->Empty()) {
                black.SetSize(options.Width, options.Height);
                black.Clear(0xFF000000);
                frame = &black;
            }
            shown[size_t(m)] = frame;
        }
        // The sound up to this frame's time: the frames and the sound stay within a frame of each other.
        if (!sink->AddFrame(shown, error) || !sink->AddSound(media.TakeTrack(time), error)) {
            err << error << '\n';
            return 2;
        }
        progress.Update(k + 1);
    }
    // The players stop at the end of the last frame's time, so the sound track is that long.
    platform.RunUntil(lengthMs);
    if (!sink->AddSound(media.TakeTrack(lengthMs), error)) {
        err << error << '\n';
        return 2;
    }
    closeShow.Now();
    // HasSound tells the sink whether anything was ever mixed, so a show without sound can leave
    // out its audio.
    if (!sink->Finish(media.HasSound(), error)) {
        err << error << '\n';
        return 2;
    }
    return 0;
}

}  // namespace ss
