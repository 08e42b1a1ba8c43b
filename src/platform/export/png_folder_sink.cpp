/*
 * Writes each monitor's frames as numbered PNG files through a PngWriteQueue, and the sound into
 * audio.wav.part, which Finish renames to audio.wav. Until the first non-zero sample, silence is
 * only counted; opening the file writes it out as zeros first. A run that stays silent and made no
 * sound opens no file. The destructor closes and removes a part file that was never finished.
 */
#include "platform/export/png_folder_sink.h"

#include "platform/export/sound_decoder.h"

#include <algorithm>
#include <cstdio>

namespace ss {

namespace {

std::string FramePath(const std::filesystem::path& dir, int64_t k)
{
    char name[32];
    // Five digits, zero-padded: frame 7 is frame-00007.png, and frame 100000 widens to six digits.
    std::snprintf(name, sizeof name, "frame-%05lld.png", static_cast<long long>(k));
    return (dir / name).string();
}

}  // namespace

bool PngFolderSink::Open(const std::string& dir, int monitors, std::string& error)
{
    std::error_code ec;
    for (int m = 0; m < monitors; ++m) {
        // Monitor 0 writes into the folder itself; monitor m writes into its subfolder "m"
        // followed by the number.
        dirs_.push_back(m == 0 ? std::filesystem::path(dir) : std::filesystem::path(dir) / ("m" + std::to_string(m)));
        std::filesystem::create_directories(dirs_.back(), ec);
        if (ec) {
            error = "cannot create " + dirs_.back().string() + ": " + ec.message();
            return false;
        }
    }
    // Kept under the part name until Finish, so an export that stops early leaves no audio.wav.
    partPath_ = dirs_[0] / "audio.wav.part";
    return true;
}

// Opens the file with the silence so far.
bool PngFolderSink::OpenWav(std::string& error)
{
    if (!wav_.Open(partPath_.string(), kTrackRate, error))
        return false;
    wavOpen_ = true;
    const std::vector<int16_t> zeros(2 * 4096, 0);
    // Writes the counted silence in blocks of 4096 frames: 10000 becomes 4096, 4096 and 1808. The
    // counter may drop below zero, hence the reset.
    for (; silentFrames_ > 0; silentFrames_ -= 4096)
        if (!wav_.Append(std::span(zeros).first(size_t(std::min<int64_t>(silentFrames_, 4096)) * 2), error))
            return false;
    silentFrames_ = 0;
    return true;
}

PngFolderSink::~PngFolderSink()
{
    if (wavOpen_) {
        std::string ignored;
        wav_.Close(ignored);
        std::error_code ec;
        std::filesystem::remove(partPath_, ec);
    }
}

bool PngFolderSink::AddFrame(std::span<const Bitmap32* const> monitors, std::string& error)
{
    // Extra monitors beyond the folders opened are ignored.
    for (size_t m = 0; m < monitors.size() && m < dirs_.size(); ++m)
        if (!frames_.Add(*monitors[m], FramePath(dirs_[m], next_), error))
            return false;
    ++next_;
    return true;
}

bool PngFolderSink::AddSound(std::span<const int16_t> stereo, std::string& error)
{
    if (!wavOpen_) {
        // All-zero chunks before the file exists are only counted.
        if (std::all_of(stereo.begin(), stereo.end(), [](int16_t s) { return s == 0; })) {
            silentFrames_ += int64_t(stereo.size() / 2);
            return true;
        }
        if (!OpenWav(error))
            return false;
    }
    return wav_.Append(stereo, error);
}

bool PngFolderSink::Finish(bool heard, std::string& error)
{
    if (!frames_.Finish(error))
        return false;
    // A show that made no sound gets frames only.
    if (!heard)
        return true;
    // Sound was heard but every sample was zero: the file is created now, all silence.
    if (!wavOpen_ && !OpenWav(error))
        return false;
    // Cleared before Close, so the destructor neither closes the writer a second time nor removes
    // the file.
    wavOpen_ = false;
    std::error_code ec;
    if (!wav_.Close(error)) {
        std::filesystem::remove(partPath_, ec);
        return false;
    }
    std::filesystem::rename(partPath_, dirs_[0] / "audio.wav", ec);
    if (ec) {
        error = "cannot write " + (dirs_[0] / "audio.wav").string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace ss
