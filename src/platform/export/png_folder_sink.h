#pragma once
// The export as PNG frames, DIR/frame-00000.png … for monitor 0 and DIR/m1/frame-00000.png … for
// the others, and the show's sound as DIR/audio.wav when it made one. The frames are compressed
// on workers (PngWriteQueue); an export that ends early keeps the frames up to some number.

#include "platform/export/frame_sink.h"
#include "platform/export/png_write_queue.h"
#include "platform/export/wav_file.h"

#include <filesystem>
#include <vector>

namespace ss {

class PngFolderSink final : public FrameSink {
public:
    // Creates the folders; false with `error` set when one cannot be made.
    bool Open(const std::string& dir, int monitors, std::string& error);
    ~PngFolderSink() override;

    bool AddFrame(std::span<const Bitmap32* const> monitors, std::string& error) override;
    bool AddSound(std::span<const int16_t> stereo, std::string& error) override;
    bool Finish(bool heard, std::string& error) override;

private:
    std::vector<std::filesystem::path> dirs_;
    int64_t next_ = 0;
    PngWriteQueue frames_;
    bool OpenWav(std::string& error);

    // No file while the track is silent: a show without sound writes none. Once it is not, the
    // sound goes to a file of its own name until the end.
    WavWriter wav_;
    std::filesystem::path partPath_;
    bool wavOpen_ = false;
    int64_t silentFrames_ = 0;  // not yet written
};

}  // namespace ss
