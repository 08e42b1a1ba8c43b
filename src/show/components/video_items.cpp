#include "show/components/video_items.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "package/extraction.h"
#include "package/temp_names.h"
#include "render/movie_panel.h"
#include "show/item_kind.h"
#include "show/show_state.h"

#include <filesystem>

namespace ss {

namespace {

constexpr uint32_t kSizePollMs = 40;

}  // namespace

bool VideoItems::StartMovie(int item, int sizeMode, int monitor)
{
    const ItemRecord& record = show_.Pkg.Items[size_t(item)];
    if (KindOfItem(record.Extension) != ItemKind::Video)
        return false;
    Stop();
    // Clips of media updates play from their own file; package clips from their extraction.
    std::string path = show_.Pkg.ExtraData[size_t(item)].ExternalPath;
    if (path.empty()) {
        try {
            file_ = path = TempFilePath(kItemTempName, record.Extension);
            ExtractToFile(show_.Pkg.Location.Path, path, record.StoredSize > 0, record.UnpackedSize, record.StoredSize,
                          show_.Pkg.Location.PackageStart + record.DataOffset);
        } catch (const std::exception& e) {
            DebugLog(std::string("video: ") + e.what());
        }
    }
    if (!player_) {
        player_ = show_.Services.Media.CreatePlayer();
        player_->SetOnEnd([this](MediaEnd end) { Ended(end); });
        player_->SetOnPicture([this] { PictureReady(); });
    }
    sizeMode_ = sizeMode;
    monitor_ = monitor;
    playing_ = true;
    placed_ = hasPicture_ = false;
    show_.VideoPlaying = true;
    MediaOptions options;
    options.Repeat = show_.ItemCount() == 1;
    options.Silent = show_.Settings.VideoSoundOff;
    options.Video = true;
    player_->Play(path, options);
    PlacePanel();
    return true;
}

// The panel is placed once the clip's size is known, which may be a little after it started.
void VideoItems::PlacePanel()
{
    const std::optional<Rect> clip = playing_ && !placed_ ? player_->VideoRect() : std::nullopt;
    if (!clip)
        return;
    const Bitmap32& background = show_.Picture.Background;
    panel_ = PlaceMoviePanel(sizeMode_, background.Width(), background.Height(), *clip, show_.Rng);
    picture_.SetSize(panel_.Width(), panel_.Height());
    show_.Picture.Place = panel_;
    placed_ = true;
}

void VideoItems::PictureReady()
{
    PlacePanel();
    if (playing_ && show_.FrameLoopRunning)
        show_.ScheduleFrames(show_.Time.MsClock());
}

bool VideoItems::DrawPicture(Bitmap32& frame, uint32_t now, bool finishing)
{
    if (!playing_ || monitor_ != show_.Picture.Monitor)
        return false;
    frame.Assign(show_.Picture.Background);
    if (placed_ && !picture_.Empty()) {
        if (!finishing && player_->RenderPicture(picture_, now))
            hasPicture_ = true;
        if (hasPicture_)
            picture_.DrawTo(frame, panel_.Left, panel_.Top);
    }
    return true;
}

std::optional<uint32_t> VideoItems::NextFrameAt(int monitor, uint32_t now) const
{
    if (!playing_ || monitor != monitor_)
        return std::nullopt;
    // Until the clip's size is known the frame must not settle: its pictures are coming.
    if (!placed_)
        return now + kSizePollMs;
    return player_->NextPictureAt(now);
}

// "MPlayNotify". A clip that could not play keeps the show from racing through a list of
// broken clips: its item stays for the display time.
void VideoItems::Ended(MediaEnd end)
{
    if (!playing_ || show_.Closed)
        return;
    DebugLog(end == MediaEnd::Finished ? "video ended" : "video cannot play");
    player_->Close();
    std::error_code ignored;
    if (!file_.empty())
        std::filesystem::remove(file_, ignored);
    file_.clear();
    show_.VideoPlaying = false;
    show_.TimerInterval = end == MediaEnd::Finished ? 1 : uint32_t(show_.ItemInterval());
    show_.StartItemTimer();
}

void VideoItems::Stop()
{
    if (player_)
        player_->Close();
    if (!file_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
        file_.clear();
    }
    if (playing_)
        show_.VideoPlaying = false;
    playing_ = false;
}

}  // namespace ss
