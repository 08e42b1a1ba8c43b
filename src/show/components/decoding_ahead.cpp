#include "show/components/decoding_ahead.h"

#include "core/clock.h"
#include "core/main_thread_invoker.h"
#include "show/item_kind.h"
#include "show/services/timers.h"
#include "show/show_state.h"

#include <utility>

namespace ss {

namespace {

bool IsPicture(const ShowState& show, int index)
{
    return index >= 0 && index < show.ItemCount() &&
           KindOfItem(show.Pkg.Items[size_t(index)].Extension) == ItemKind::Picture;
}

}  // namespace

PictureRequest PictureRequestFor(const ShowState& show, int index, int monitor)
{
    const Bitmap32& background = show.Backgrounds[size_t(monitor)];
    return MakePictureRequest(show.Pkg, show.Settings, show.Design.Colour1, index, background.Width(),
                              background.Height());
}

DecodingAhead::DecodingAhead(ShowState& show) : show_(show), self_(std::make_shared<DecodingAhead*>(this))
{}

// A notification still owed is given now, while the clock and the hand-over it uses are there.
DecodingAhead::~DecodingAhead()
{
    prefetch_.Abandon();
}

void DecodingAhead::Adopt(PicturePrefetch prepared)
{
    prefetch_ = std::move(prepared);
    adopted_ = true;
}

// A preparation that began before the show ran without what the show sets up at start (the
// platform's decoders among it): when it failed, the item gets a fresh try here.
PreparedPicture DecodingAhead::Take(const PictureRequest& request)
{
    const bool adopted = std::exchange(adopted_, false);
    PreparedPicture picture = prefetch_.Take(request);
    if (!picture.Ok && adopted)
        picture = PreparePicture(request);
    return picture;
}

bool DecodingAhead::ReadyFor(int index, int monitor)
{
    if (!IsPicture(show_, index))
        return true;
    const PictureRequest request = PictureRequestFor(show_, index, monitor);
    if (prefetch_.Done(request))
        return true;
    prefetch_.Start(request);
    return !prefetch_.Running(request);  // no thread to spare: the item change prepares it itself
}

// The virtual clock of the export learns that the show waits for a worker, so that its driver
// waits too and the item changes at the same moment in every run.
void DecodingAhead::WhenReady(std::function<void()> resume)
{
    resume_ = std::move(resume);
    if (waiting_)
        return;
    waiting_ = true;
    Clock& clock = show_.Time;
    MainThreadInvoker& invoker = show_.Services.Time.Invoker();
    clock.WorkerStarted();
    prefetch_.NotifyWhenDone([&clock, &invoker, self = std::weak_ptr(self_)] {
        invoker.Post([self] {
            if (auto alive = self.lock())
                (*alive)->Resume();
        });
        clock.WorkerFinished();
    });
}

void DecodingAhead::Resume()
{
    waiting_ = false;
    if (auto resume = std::exchange(resume_, nullptr))
        resume();
}

void DecodingAhead::OnItemChosen(int nextItem)
{
    pending_ = IsPicture(show_, nextItem) ? nextItem : -1;
}

void DecodingAhead::OnFrameTick(uint32_t)
{
    if (pending_ < 0)
        return;
    const int monitor = (show_.Picture.Monitor + 1) % show_.MonitorCount;
    prefetch_.Start(PictureRequestFor(show_, pending_, monitor));
    pending_ = -1;
}

}  // namespace ss
