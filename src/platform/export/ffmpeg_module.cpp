// The entry of the export's media module: an export loads it as it starts, so that FFmpeg,
// FluidSynth and everything they link are not loaded at every start of the player.

#include "core/debug_log.h"
#include "platform/export/export_media.h"
#include "platform/export/offline_media.h"
#include "platform/export/sound_decoder.h"
#include "platform/export/video_file_sink.h"

#include <type_traits>

namespace ss {
namespace {

class FfmpegExportMedia final : public ExportMedia {
public:
    std::unique_ptr<OfflinePlayers> CreatePlayers(Timers& timers) override
    {
        return std::make_unique<OfflineMedia>(timers);
    }

    std::unique_ptr<FrameSink> OpenVideoFile(const std::string& path, int width, int height, double fps,
                                             std::string& error) override
    {
        auto video = std::make_unique<VideoFileSink>();
        if (!video->Open(path, width, height, fps, error))
            return nullptr;
        return video;
    }
};

}  // namespace
}  // namespace ss

extern "C" __attribute__((visibility("default"))) ss::ExportMedia* ScreenshowCreateExportMedia(bool debugLog)
{
    if (debugLog)
        ss::EnableDebugLog();
    ss::QuietMediaLibraryLog();
    static ss::FfmpegExportMedia media;
    return &media;
}
static_assert(std::is_same_v<decltype(&ScreenshowCreateExportMedia), ss::CreateExportMediaFn>);
