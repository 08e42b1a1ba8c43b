#include "show/picture_prefetch.h"

#include "core/random.h"
#include "package/extraction.h"
#include "render/fitting.h"
#include "render/fitting_draw_scaled.h"
#include "render/treatments.h"
#include "render/treatments_key_out.h"
#include "render/treatments_mask.h"
#include "show/picture_layer.h"

#include <exception>
#include <fstream>
#include <span>
#include <system_error>

namespace ss {

namespace {

// External items are downloaded media; anything larger is no picture we could show.
constexpr int64_t kMaxExternalFileSize = int64_t(512) << 20;
// A layer larger than this is not kept; the item change then scales the picture itself.
constexpr int64_t kMaxLayerPixels = int64_t(64) << 20;

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxExternalFileSize)
        return false;
    bytes.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(bytes.data(), size));
}

std::span<const uint8_t> Remaining(const MemoryStream& s)
{
    return {reinterpret_cast<const uint8_t*>(s.Bytes.data()) + s.Position, s.Bytes.size() - s.Position};
}

// The JPEG decoder may shrink a photo on reading only when it will not be shown at its natural
// size.
bool ShownAtNaturalSize(int sizeMode) { return sizeMode == ActualSizeCentered || sizeMode == ActualSizeRandom; }

void Prepare(const PictureRequest& request, PreparedPicture& out)
{
    MemoryStream stream;
    if (request.External) {
        if (!ReadWholeFile(request.Source, stream.Bytes))
            throw std::runtime_error("cannot read " + request.Source);
    } else {
        ExtractToStream(stream, request.Source, request.StoredSize > 0, request.UnpackedSize, request.StoredSize,
                        request.Offset);
    }
    DecodeOptions options;
    if (!ShownAtNaturalSize(request.SizeMode)) {
        options.TargetWidth = request.TargetWidth;
        options.TargetHeight = request.TargetHeight;
    }
    DecodeResult decoded = DecodePicture(Remaining(stream), request.Extension, options);
    if (!decoded)
        throw std::runtime_error(decoded.Error());
    out.Picture = std::move(decoded->Picture);

    // PNG and GIF pictures keep the transparency they carry; every other kind is made opaque.
    const PictureFormat format = FormatFromExtension(request.Extension);
    bool alphaKnown = format == PictureFormat::Png;
    if (format == PictureFormat::Gif) {
        const auto& animation = decoded->Animation;
        KeyOutTransparent(out.Picture, request.BackgroundColour1);
        if (animation && animation->FrameCount() > 1)
            out.Animation = animation;
        else
            alphaKnown = animation && animation->IsTransparent();
    }
    const bool keepAlpha = out.Animation || alphaKnown;

    ApplyItemTreatments(out.Picture, request.ItemFlags);

    if (request.Masked) {
        if (request.Mask) {
            MemoryStream bytes;
            ExtractToStream(bytes, request.PackagePath, request.Mask->StoredSize > 0, request.Mask->UnpackedSize,
                            request.Mask->StoredSize, request.PackageStart + request.Mask->DataOffset);
            LoadMask(Remaining(bytes), request.Mask->MaskFormat, out.Mask);
        }
        Bitmap32 copy(out.Picture);
        out.Picture.Clear(0);
        DrawScaled(copy, out.Picture, out.Picture.BoundsRect(), true, !keepAlpha, &out.Mask);
    } else if (!keepAlpha && format != PictureFormat::Jpeg) {  // JPEG rows arrive opaque already
        out.Picture.ForceAlpha(255);
    }

    // The fitted size does not depend on where the random size modes place the picture.
    Random anyPlace;
    Rect r = FitPicture(request.SizeMode, request.TargetWidth, request.TargetHeight, out.Picture.Width(),
                        out.Picture.Height(), anyPlace);
    out.Picture.Mode = DrawMode::Blend;
    out.Picture.Filter = StretchFilter::Linear;
    const bool border = (request.ItemFlags & WhiteBorder) && !out.Animation;
    const int64_t side = 2 * PictureLayerEdge(border, request.MotionRotate);
    if (!r.IsEmpty() && (r.Width() + side) * (r.Height() + side) <= kMaxLayerPixels)
        out.Layer = BuildPictureLayer(out.Picture, r, border, request.MotionRotate);
}

} // namespace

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
    r.SizeMode = item.ItemSizeMode != -1 ? item.ItemSizeMode : settings.SizeMode;
    r.TargetWidth = targetWidth;
    r.TargetHeight = targetHeight;
    r.BackgroundColour1 = backgroundColour1;
    r.MotionRotate = settings.MotionRotate;
    return r;
}

bool SameRequest(const PictureRequest& a, const PictureRequest& b)
{
    return a.Index == b.Index && a.Source == b.Source && a.External == b.External && a.Offset == b.Offset &&
           a.UnpackedSize == b.UnpackedSize && a.StoredSize == b.StoredSize && a.Extension == b.Extension &&
           a.ItemFlags == b.ItemFlags && a.Masked == b.Masked && a.Mask == b.Mask && a.PackagePath == b.PackagePath &&
           a.PackageStart == b.PackageStart && a.SizeMode == b.SizeMode && a.TargetWidth == b.TargetWidth &&
           a.TargetHeight == b.TargetHeight && a.BackgroundColour1 == b.BackgroundColour1 &&
           a.MotionRotate == b.MotionRotate;
}

PreparedPicture PreparePicture(const PictureRequest& request)
{
    PreparedPicture out;
    try {
        Prepare(request, out);
        out.Ok = true;
    } catch (const std::exception& e) {
        out = PreparedPicture();
        out.Error = e.what();
    }
    return out;
}

PicturePrefetch::~PicturePrefetch() { Drop(); }

PicturePrefetch& PicturePrefetch::operator=(PicturePrefetch&& other) noexcept
{
    if (this != &other) {
        Drop();
        job_ = std::move(other.job_);
    }
    return *this;
}

void PicturePrefetch::Drop()
{
    if (job_ && job_->Worker.joinable())
        job_->Worker.join();
    job_.reset();
}

void PicturePrefetch::Wait()
{
    if (job_ && job_->Worker.joinable())
        job_->Worker.join();
}

void PicturePrefetch::Start(PictureRequest request)
{
    if (job_ && SameRequest(job_->Request, request))
        return;
    Drop();
    job_ = std::make_unique<Job>();
    job_->Request = std::move(request);
    try {
        job_->Worker = std::thread([job = job_.get()] { job->Result.emplace(PreparePicture(job->Request)); });
    } catch (const std::system_error&) {
        job_.reset();  // no thread to spare: the item change prepares the picture itself
    }
}

PreparedPicture PicturePrefetch::Take(const PictureRequest& request)
{
    std::optional<PreparedPicture> prepared;
    Wait();
    if (job_) {
        if (SameRequest(job_->Request, request))
            prepared.swap(job_->Result);
    }
    Drop();
    if (prepared)
        return std::move(*prepared);
    return PreparePicture(request);
}

} // namespace ss
