#include "show/components/video_items.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "core/main_thread_invoker.h"
#include "package/extraction.h"
#include "package/temp_names.h"
#include "render/movie_panel.h"
#include "show/item_kind.h"
#include "show/services/timers.h"
#include "show/show_state.h"

#include <filesystem>
#include <utility>

namespace ss {

namespace {

constexpr uint32_t kSizePollMs = 40;

bool IsClip(const ShowState& show, int item)
{
    return item >= 0 && item < show.ItemCount() &&
           KindOfItem(show.Pkg.Items[size_t(item)].Extension) == ItemKind::Video;
}

void Delete(std::string& copy)
{
    std::error_code ignored;
    if (!copy.empty())
        std::filesystem::remove(copy, ignored);
    copy.clear();
}

}  // namespace

std::unique_ptr<MediaPlayer> VideoItems::NewPlayer()
{
    auto player = show_.Services.Media.CreatePlayer();
    player->SetOnEnd([this](MediaEnd end) { Ended(end); });
    player->SetOnPicture([this] { PictureReady(); });
    return player;
}

MediaOptions VideoItems::ClipOptions() const
{
    MediaOptions options;
    options.Repeat = show_.ItemCount() == 1;
    options.Silent = show_.Settings.VideoSoundOff;
    options.Video = true;
    return options;
}

// Clips of media updates play from their own file, package clips from their extraction, named
// after kItemTempName unless the clip on screen plays from that name.
VideoItems::ClipFile VideoItems::ClipFileOf(int item) const
{
    const std::string& own = show_.Pkg.ExtraData[size_t(item)].ExternalPath;
    if (!own.empty())
        return {own, {}};
    const std::string& extension = show_.Pkg.Items[size_t(item)].Extension;
    std::string copy = TempFilePath(kItemTempName, extension);
    if (copy == clip_.Copy)
        copy = TempFilePath(kNextItemTempName, extension);
    return {copy, copy};
}

// The extraction of `item` into `copy`, with what it reads copied out of the package, so that a
// worker can run it. A clip that cannot be extracted fails to play, and its player says so.
std::function<void(std::stop_token)> VideoItems::Extraction(int item, const std::string& copy) const
{
    const ItemRecord& record = show_.Pkg.Items[size_t(item)];
    return [source = show_.Pkg.Location.Path, copy, compressed = record.StoredSize > 0, unpacked = record.UnpackedSize,
            stored = record.StoredSize, offset = show_.Pkg.Location.PackageStart + record.DataOffset](
               std::stop_token stop) { ExtractToFile(source, copy, compressed, unpacked, stored, offset, stop); };
}

void VideoItems::OnItemChosen(int nextItem)
{
    if (nextItem != nextItem_)
        Drop();
    // A show of one clip plays it over and over: it is never needed ready a second time.
    pending_ = nextItem != nextItem_ && IsClip(show_, nextItem) && show_.ItemCount() > 1 ? nextItem : -1;
}

// The clip on screen starts first: its start and the preparation would share the processor.
void VideoItems::OnFrameTick(uint32_t)
{
    if (pending_ < 0 || (show_.VideoPlaying && !hasPicture_))
        return;
    Prepare(std::exchange(pending_, -1));
}

// A clip that fails to get ready says nothing: its Play at the item's tick reports it. The
// extraction of a package clip runs on a worker: tens of megabytes would stall the item on screen.
void VideoItems::Prepare(int item)
{
    try {
        next_ = ClipFileOf(item);
    } catch (const std::exception& e) {
        DebugLog(std::string("video: ") + e.what());
        return;
    }
    nextItem_ = item;
    if (!ready_)
        ready_ = NewPlayer();
    if (next_.Copy.empty()) {
        ready_->Preload(next_.Path, ClipOptions());
        return;
    }
    Clock& clock = show_.Time;
    MainThreadInvoker& invoker = show_.Services.Time.Invoker();
    clock.WorkerStarted();
    extractor_ = std::jthread([extract = Extraction(item, next_.Copy), &clock, &invoker, self = std::weak_ptr(self_),
                               preparation = ++preparation_](std::stop_token stop) {
        extract(stop);
        invoker.Post([self, preparation] {
            if (auto alive = self.lock())
                (*alive)->Extracted(preparation);
        });
        clock.WorkerFinished();
    });
}

void VideoItems::Extracted(uint64_t preparation)
{
    if (preparation != preparation_)
        return;
    extractor_.join();
    ready_->Preload(next_.Path, ClipOptions());
}

void VideoItems::Drop()
{
    if (nextItem_ < 0)
        return;
    ++preparation_;
    extractor_ = std::jthread();  // stops an extraction under way and waits for it
    ready_->Close();
    Delete(next_.Copy);
    nextItem_ = -1;
}

bool VideoItems::StartMovie(int item, int sizeMode, int monitor)
{
    if (!IsClip(show_, item))
        return false;
    Stop();
    if (item == nextItem_) {
        // An extraction still under way is waited for; the clip then plays without a preload.
        ++preparation_;
        if (extractor_.joinable())
            extractor_.join();
        player_.swap(ready_);
        clip_ = std::exchange(next_, {});
        nextItem_ = -1;
    } else {
        Drop();
        clip_ = {};
        try {
            clip_ = ClipFileOf(item);
            if (!clip_.Copy.empty())
                Extraction(item, clip_.Copy)({});
        } catch (const std::exception& e) {
            DebugLog(std::string("video: ") + e.what());
        }
    }
    if (!player_)
        player_ = NewPlayer();
    sizeMode_ = sizeMode;
    monitor_ = monitor;
    playing_ = true;
    placed_ = hasPicture_ = false;
    show_.VideoPlaying = true;
    player_->Play(clip_.Path, ClipOptions());
    PlacePanel();
    return true;
}

void VideoItems::OnClose()
{
    Stop();
    Drop();
    pending_ = -1;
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
    Delete(clip_.Copy);
    show_.VideoPlaying = false;
    show_.TimerInterval = end == MediaEnd::Finished ? 1 : uint32_t(show_.ItemInterval());
    show_.StartItemTimer();
}

void VideoItems::Stop()
{
    if (player_)
        player_->Close();
    Delete(clip_.Copy);
    if (playing_)
        show_.VideoPlaying = false;
    playing_ = false;
}

}  // namespace ss
