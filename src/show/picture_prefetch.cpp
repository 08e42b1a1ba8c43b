/*
 * Prepares a picture on a worker thread ahead of its display. Prepare extracts, decodes, keys out,
 * treats, masks and builds the layer, and PreparePicture turns any exception into an error result.
 * A PicturePrefetch holds at most one Job, shared with its detached worker. Start replaces a job
 * made for a different request, NotifyWhenDone hands over a callback, and Take waits for a
 * matching result or prepares one on the calling thread. A global count of live workers, abandoned
 * ones included, lets WaitForPreparations wait until all have ended.
 */
#include "show/picture_prefetch.h"

#include "core/random.h"
#include "package/extraction.h"
#include "render/fitting.h"
#include "render/fitting_draw_scaled.h"
#include "render/treatments.h"
#include "render/treatments_key_out.h"
#include "render/treatments_mask.h"
#include "show/picture_layer.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>
#include <utility>

namespace ss {

namespace {

// A layer larger than this is not kept; the item change then scales the picture itself.
constexpr int64_t kMaxLayerPixels = int64_t(64) << 20;

// The bytes from the stream's current position to its end, viewed without copying.
std::span<const uint8_t> Remaining(const MemoryStream& s)
{
    return {reinterpret_cast<const uint8_t*>(s.Bytes.data()) + s.Position, s.Bytes.size() - s.Position};
}

// The JPEG decoder may shrink a photo on reading only when it will not be shown at its natural
// size.
bool ShownAtNaturalSize(int sizeMode)
{
    return sizeMode == ActualSizeCentered || sizeMode == ActualSizeRandom;
}

void ThrowIfCancelled(std::stop_token stop)
{
    if (stop.stop_requested())
        throw std::runtime_error("abandoned");
}

void Prepare(const PictureRequest& request, std::stop_token stop, PreparedPicture& out)
{
    // An external item is the whole file: read under the same cap and checks as a package item.
    const ExtractedBytes bytes = request.External
                                     ? ExtractBytes(request.Source, false, 0, 0, 0, stop)
                                     : ExtractBytes(request.Source, request.StoredSize > 0, request.UnpackedSize,
                                                    request.StoredSize, request.Offset, stop);
    DecodeOptions options;
    // Natural-size modes pass no target, so the decoder keeps the full resolution.
    if (!ShownAtNaturalSize(request.SizeMode)) {
        options.TargetWidth = request.TargetWidth;
        options.TargetHeight = request.TargetHeight;
    }
    ThrowIfCancelled(stop);
    DecodeResult decoded = DecodePicture(bytes.View(), request.Extension, options);
    if (!decoded)
        throw std::runtime_error(decoded.Error());
    out.Picture = std::move(decoded->Picture);

    // PNG and GIF pictures keep the transparency they carry; every other kind is made opaque.
    const PictureFormat format = FormatFromExtension(request.Extension);
    bool alphaKnown = format == PictureFormat::Png;
    // A GIF's transparent pixels are keyed out against BackgroundColour1 first. An animated GIF
    // keeps its frames and alpha; a still one keeps its alpha only when it is transparent.
    if (format == PictureFormat::Gif) {
        const auto& animation = decoded->Animation;
        KeyOutTransparent(out.Picture, request.BackgroundColour1);
        if (animation && animation->FrameCount() > 1)
            out.Animation = animation;
        else
            alphaKnown = animation && animation->IsTransparent();
    }
    const bool keepAlpha = out.Animation || alphaKnown;

    ThrowIfCancelled(stop);
    ApplyItemTreatments(out.Picture, request.ItemFlags);

    // A masked item whose mask index is outside the mask table has no Mask record, so out.Mask
    // stays default-constructed.
    if (request.Masked) {
        if (request.Mask) {
            MemoryStream bytes;
            ExtractToStream(bytes, request.PackagePath, request.Mask->StoredSize > 0, request.Mask->UnpackedSize,
                            request.Mask->StoredSize, request.PackageStart + request.Mask->DataOffset, stop);
            LoadMask(Remaining(bytes), request.Mask->MaskFormat, out.Mask);
        }
        // The copy is the drawing source, because the picture itself is cleared and becomes the
        // target.
        Bitmap32 copy(out.Picture);
        out.Picture.Clear(0);
        DrawScaled(copy, out.Picture, out.Picture.BoundsRect(), true, !keepAlpha, &out.Mask);
    } else if (!keepAlpha && format != PictureFormat::Jpeg) {  // JPEG rows arrive opaque already
        out.Picture.ForceAlpha(255);
    }

    ThrowIfCancelled(stop);
    // The fitted size does not depend on where the random size modes place the picture.
    Random anyPlace;
    Rect r = FitPicture(request.SizeMode, request.TargetWidth, request.TargetHeight, out.Picture.Width(),
                        out.Picture.Height(), anyPlace);
    out.Picture.Mode = DrawMode::Blend;
    out.Picture.Filter = StretchFilter::Linear;
    const bool border = (request.ItemFlags & WhiteBorder) && !out.Animation;
    const int64_t side = 2 * PictureLayerEdge(border, request.MotionRotate);
    // A 4000 x 3000 fit with edge 21 needs 4042 * 3042 = 12,295,764 pixels, under the cap of
    // 67,108,864. An empty fit builds no layer.
    if (!r.IsEmpty() && (r.Width() + side) * (r.Height() + side) <= kMaxLayerPixels)
        out.Layer = BuildPictureLayer(out.Picture, r, border, request.MotionRotate);
}

}  // namespace

// An item with an external path is read whole from that file; any other item is read from the
// package at PackageStart plus its data offset.
PictureRequest MakePictureRequest(const Package& package, const PackageHeader& settings, int32_t backgroundColour1,
                                  int index, int targetWidth, int targetHeight)
{
    const ItemRecord& item = package.Items[size_t(index)];
    const std::string& external = package.ExtraData[size_t(index)].ExternalPath;
    PictureRequest r;
    r.Index = index;
    r.Extension = item.Extension;
    if (!external.empty()) {
        r.Source = external;
        r.External = true;
    } else {
        r.Source = package.Location.Path;
        r.Offset = package.Location.PackageStart + item.DataOffset;
        r.UnpackedSize = item.UnpackedSize;
        r.StoredSize = item.StoredSize;
    }
    r.ItemFlags = item.ItemFlags;
    r.Masked = item.MaskIndex >= 0;
    if (r.Masked && item.MaskIndex < int(package.Masks.size()))
        r.Mask = package.Masks[size_t(item.MaskIndex)];
    r.PackagePath = package.Location.Path;
    r.PackageStart = package.Location.PackageStart;
    // An item size mode of -1 takes the show's size mode.
    r.SizeMode = item.ItemSizeMode != -1 ? item.ItemSizeMode : settings.SizeMode;
    r.TargetWidth = targetWidth;
    r.TargetHeight = targetHeight;
    r.BackgroundColour1 = backgroundColour1;
    r.MotionRotate = settings.MotionRotate;
    return r;
}

// Every field takes part. Any change of target size, colour or settings therefore makes a running
// job a different request, and Start replaces it.
bool SameRequest(const PictureRequest& a, const PictureRequest& b)
{
    return a.Index == b.Index && a.Source == b.Source && a.External == b.External && a.Offset == b.Offset &&
           a.UnpackedSize == b.UnpackedSize && a.StoredSize == b.StoredSize && a.Extension == b.Extension &&
           a.ItemFlags == b.ItemFlags && a.Masked == b.Masked && a.Mask == b.Mask && a.PackagePath == b.PackagePath &&
           a.PackageStart == b.PackageStart && a.SizeMode == b.SizeMode && a.TargetWidth == b.TargetWidth &&
           a.TargetHeight == b.TargetHeight && a.BackgroundColour1 == b.BackgroundColour1 &&
           a.MotionRotate == b.MotionRotate;
}

PreparedPicture PreparePicture(const PictureRequest& request, std::stop_token stop)
{
    PreparedPicture out;
    try {
        Prepare(request, stop, out);
        out.Ok = true;
    } catch (const std::exception& e) {
        // On failure out is reset, so a half-filled picture never comes back alongside the error.
        out = PreparedPicture();
        out.Error = e.what();
    }
    return out;
}

namespace {

// Workers still running, abandoned ones included.
std::mutex g_liveMutex;
std::condition_variable g_liveChanged;
// Start raises the count before creating the thread and Run lowers it as its last step, so
// WaitForPreparations cannot see zero while a worker exists.
int g_live = 0;

}  // namespace

// Shared by the owner and the worker. Mutex guards Finished, Notifying, Result and OnDone, and
// Changed is signalled whenever Finished or Notifying changes.
struct PicturePrefetch::Job {
    PictureRequest Request;
    std::stop_source Cancel;
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Finished = false;   // Result is set
    bool Notifying = false;  // the worker is calling OnDone
    std::optional<PreparedPicture> Result;
    std::function<void()> OnDone;

    // The worker holds its own shared_ptr, so the Job outlives an owner that abandons it. The
    // callback is taken out under the lock and run outside it, with Notifying set meanwhile, so
    // that Abandon and Wait can wait for its end.
    static void Run(std::shared_ptr<Job> job)
    {
        PreparedPicture result = PreparePicture(job->Request, job->Cancel.get_token());
        std::function<void()> done;
        {
            std::lock_guard lock(job->Mutex);
            job->Result = std::move(result);
            job->Finished = true;
            done = std::move(job->OnDone);
            job->OnDone = nullptr;
            job->Notifying = bool(done);
        }
        job->Changed.notify_all();
        if (done) {
            done();
            std::lock_guard lock(job->Mutex);
            job->Notifying = false;
        }
        job->Changed.notify_all();
        // The reference is dropped before the count falls, so nothing of the job is held once the
        // count reads zero.
        job.reset();
        std::lock_guard lock(g_liveMutex);
        --g_live;
        g_liveChanged.notify_all();
    }
};

PicturePrefetch& PicturePrefetch::operator=(PicturePrefetch&& other) noexcept
{
    if (this != &other) {
        // The job held here is abandoned before the other's is taken over.
        Abandon();
        job_ = std::move(other.job_);
    }
    return *this;
}

// The worker goes on until its next look at the flag; nothing of its result is kept. A
// notification it has not taken yet is given here; one it is giving is waited for, so that the
// caller may release what the notification uses.
void PicturePrefetch::Abandon()
{
    if (!job_)
        return;
    // job_ is emptied first, so later calls on this object see no job; only the worker still holds
    // the Job.
    std::shared_ptr<Job> job = std::move(job_);
    job->Cancel.request_stop();
    std::function<void()> done;
    {
        std::unique_lock lock(job->Mutex);
        done = std::move(job->OnDone);
        job->OnDone = nullptr;
        job->Changed.wait(lock, [&] { return !job->Notifying; });
    }
    // The callback runs after the lock is released.
    if (done)
        done();
}

void PicturePrefetch::Wait()
{
    if (!job_)
        return;
    std::unique_lock lock(job_->Mutex);
    // Also waiting out a running notification means the worker no longer touches the Job's fields,
    // so Take may move Result away.
    job_->Changed.wait(lock, [&] { return job_->Finished && !job_->Notifying; });
}

bool PicturePrefetch::Done(const PictureRequest& request) const
{
    // A job for a different request counts as neither done nor running.
    if (!job_ || !SameRequest(job_->Request, request))
        return false;
    std::lock_guard lock(job_->Mutex);
    return job_->Finished;
}

bool PicturePrefetch::FinishedWithin(std::chrono::milliseconds limit)
{
    if (!job_)
        return false;
    std::unique_lock lock(job_->Mutex);
    // True only when the result arrives within limit; unlike Wait, this does not wait for a
    // notification in progress.
    return job_->Changed.wait_for(lock, limit, [&] { return job_->Finished; });
}

bool PicturePrefetch::Running(const PictureRequest& request) const
{
    if (!job_ || !SameRequest(job_->Request, request))
        return false;
    std::lock_guard lock(job_->Mutex);
    return !job_->Finished;
}

void PicturePrefetch::NotifyWhenDone(std::function<void()> done)
{
    if (job_) {
        std::lock_guard lock(job_->Mutex);
        if (!job_->Finished) {
            // A callback not yet taken is replaced and the earlier one runs at once. With no job
            // or a finished job, the new callback runs immediately on the caller's thread.
            std::function<void()> earlier = std::exchange(job_->OnDone, std::move(done));
            done = std::move(earlier);  // a notification replaced is given now
        }
    }
    if (done)
        done();
}

void PicturePrefetch::Start(PictureRequest request)
{
    // The same request already has a worker; none is started again.
    if (job_ && SameRequest(job_->Request, request))
        return;
    Abandon();
    // Runs on the caller's thread, before the worker exists.
    PrepareWorkerDecoding(request.Extension);
    auto job = std::make_shared<Job>();
    job->Request = std::move(request);
    {
        std::lock_guard lock(g_liveMutex);
        ++g_live;
    }
    try {
        // If no thread can be created, job_ stays empty because Abandon cleared it, and Take then
        // prepares the picture itself.
        std::thread(Job::Run, job).detach();
        job_ = std::move(job);
    } catch (const std::system_error&) {
        // No thread to spare: the item change prepares the picture itself.
        std::lock_guard lock(g_liveMutex);
        --g_live;
    }
}

PreparedPicture PicturePrefetch::Take(const PictureRequest& request)
{
    std::optional<PreparedPicture> prepared;
    if (job_ && SameRequest(job_->Request, request)) {
        Wait();
        // A failed preparation comes back as its error result, without a second attempt.
        prepared = std::move(job_->Result);
    }
    Abandon();
    if (prepared)
        return std::move(*prepared);
    // No matching job: the picture is prepared on the caller's thread.
    return PreparePicture(request);
}

bool WaitForPreparations(std::chrono::milliseconds limit)
{
    std::unique_lock lock(g_liveMutex);
    // False when limit passes with workers still running.
    return g_liveChanged.wait_for(lock, limit, [] { return g_live == 0; });
}

}  // namespace ss
