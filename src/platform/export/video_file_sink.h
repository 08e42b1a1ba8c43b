#pragma once
// The export as one video file with the show's sound (FFmpeg): frames and sound are encoded as they
// come, so memory does not grow with the show's length. The export runs it on a thread of its own
// (threaded_video_sink.h) while it composes the next frame.
//
//   .mp4   H.264 (libx264) and AAC; without libx264, MPEG-4 Visual (plays in mpv, not in browsers)
//   .webm  VP9 (libvpx) and Opus
//   .mkv   H.264 (or MPEG-4 Visual) and Opus (or AAC)
//
// The file is written under a name of its own (FILE.part) and renamed when complete; an export
// that fails or is stopped leaves no file.

#include "platform/export/frame_sink.h"

#include <memory>
#include <string>

namespace ss {

// Whether `path` names a video file the export can write (by its extension, in any case).
bool IsVideoFileName(const std::string& path);

class VideoFileSink final : public FrameSink {
public:
    VideoFileSink();
    ~VideoFileSink() override;

    // Chooses the encoders and creates the file; false with `error` set when that fails. Odd sizes
    // lose their last column or row (the encoders need even ones).
    bool Open(const std::string& path, int width, int height, double fps, std::string& error);

    bool AddFrame(std::span<const Bitmap32* const> monitors, std::string& error) override;
    bool AddSound(std::span<const int16_t> stereo, std::string& error) override;
    bool Finish(bool heard, std::string& error) override;

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
};

}  // namespace ss
