#pragma once
// The export's sound and video: its media players and the video file, from the export's media
// module (FFmpeg and FluidSynth), which an export loads as it starts, so that the player's other
// modes never load those libraries and the hundred more they link. Without the module an export
// to PNG frames goes on without sound, its video items ending at once as broken clips would; an
// export to a video file cannot be made.

#include "platform/export/frame_sink.h"
#include "sound/media_player.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ss {

class Timers;

// The export's media players, and the one sound track they make together on the virtual clock.
class OfflinePlayers : public MediaPlayers {
public:
    // Sound past this many ms of the clock is neither decoded nor kept (the export's length).
    virtual void SetLengthMs(uint32_t ms) = 0;
    // The clock is about to run up to `ms`: every sound decodes far enough to know whether it
    // ends by then, and arms its end for that moment. The platform calls it before running timers.
    virtual void DecodeAhead(uint32_t ms) = 0;
    // The track from the end of the previous call up to `ms` of the clock (at most the length),
    // interleaved stereo at kTrackRate; every sound playing is mixed up to there first.
    virtual std::vector<int16_t> TakeTrack(uint32_t ms) = 0;
    // Whether anything has made a sound so far.
    virtual bool HasSound() const = 0;
};

class ExportMedia {
public:
    virtual ~ExportMedia() = default;
    // Players whose ends come through `timers`.
    virtual std::unique_ptr<OfflinePlayers> CreatePlayers(Timers& timers) = 0;
    // The video file (video_file_sink.h), open; nullptr with `error` set when it cannot be opened.
    virtual std::unique_ptr<FrameSink> OpenVideoFile(const std::string& path, int width, int height, double fps,
                                                     std::string& error) = 0;
};

// The module's one entry point; `debugLog`: the program's diagnostics are on (core/debug_log.h).
using CreateExportMediaFn = ExportMedia* (*)(bool debugLog);
inline constexpr const char* kCreateExportMedia = "ScreenshowCreateExportMedia";
inline constexpr const char* kExportMediaModule = "screenshow-export-media.so";

// The module's media, loaded by the first call; nullptr when the module does not load, which the
// first call reports on `err` in one line.
ExportMedia* LoadExportMedia(std::ostream& err);

}  // namespace ss
