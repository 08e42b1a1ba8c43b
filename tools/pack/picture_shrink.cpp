/*
 * Turns a picture larger than a box into a smaller JPEG, or returns nothing when there is nothing
 * to gain. For a JPEG, ShrinkPicture first reads the upright size from the header, so a JPEG that
 * already fits is never decoded. Otherwise it decodes with the box as target, scales by area
 * averaging and encodes with turbojpeg. AreaAverage makes two passes over an RGB float buffer: it
 * narrows each source row to the target width with AreaSpans' column weights, then merges rows
 * with its row weights. Alpha is dropped throughout, which is why transparent PNGs are turned away
 * before scaling.
 */
#include "picture_shrink.h"

#include "jpeg_exif.h"
#include "render/decode/decode_exif.h"
#include "render/decode/picture_decoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace ss {
namespace {

// A view of the string's bytes as unsigned values; it borrows the string's storage, so it is valid
// only while that string is alive and unchanged.
std::span<const uint8_t> Bytes(const std::string& s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Deleter so that a turbojpeg handle held in a unique_ptr is destroyed on every return path, the
// early failures included.
struct TjDestroy {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// The JPEG's upright size from its header alone; nothing when the header cannot be read.
std::optional<std::pair<int, int>> JpegSize(const std::string& bytes)
{
    // A null handle, from a failed initialisation, takes the same nothing-returned path as an
    // unreadable header.
    const std::unique_ptr<void, TjDestroy> handle(tjInitDecompress());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (!handle ||
        tjDecompressHeader3(handle.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<unsigned long>(bytes.size()), &width, &height, &subsampling, &colourspace) != 0)
        return std::nullopt;
    // The header gives the stored size. When the EXIF orientation turns the picture a quarter
    // turn, the axes are swapped: a 4000×3000 photo shown upright is tested as 3000×4000, matching
    // what is displayed.
    if (OrientationSwapsAxes(ExifOrientation(JpegExif(Bytes(bytes)))))
        std::swap(width, height);
    return std::pair{width, height};
}

// Inclusive: a picture exactly the box's size fits and is left alone.
bool Fits(int width, int height, PictureBox box)
{
    return width <= box.Width && height <= box.Height;
}

// True at the first pixel whose alpha is not fully opaque; scanning stops there.
bool HasTransparency(const Bitmap32& picture)
{
    for (int y = 0; y < picture.Height(); ++y) {
        const Color32* row = picture.ScanLine(y);
        if (std::any_of(row, row + picture.Width(), [](Color32 c) { return AlphaOf(c) != 0xFF; }))
            return true;
    }
    return false;
}

// One axis of an area-average: for each target pixel, the source pixels it covers and how much.
struct Span {
    // Index of the leftmost source pixel the target pixel overlaps.
    int First;
    // The share of each overlapped source pixel from First onward, divided by the scale so that
    // the shares of one target pixel add up to 1.
    std::vector<float> Weights;
};

std::vector<Span> AreaSpans(int source, int target)
{
    std::vector<Span> spans(static_cast<size_t>(target));
    const double scale = double(source) / target;
    for (int t = 0; t < target; ++t) {
        const double from = t * scale, to = (t + 1) * scale;
        Span& s = spans[size_t(t)];
        s.First = int(from);
        // The p < source test keeps rounding in `to` from reaching one pixel past the end of the
        // row.
        for (int p = s.First; p < source && p < to; ++p)
            s.Weights.push_back(float((std::min<double>(p + 1, to) - std::max<double>(p, from)) / scale));
    }
    return spans;
}

// Each target pixel is the average of the source area it covers: no aliasing however large the
// reduction (rows first, then columns).
Bitmap32 AreaAverage(const Bitmap32& source, int width, int height)
{
    const std::vector<Span> columns = AreaSpans(source.Width(), width);
    const std::vector<Span> rows = AreaSpans(source.Height(), height);
    // Result of the horizontal pass: width columns by the full source height, three floats per
    // pixel, kept unrounded until the second pass.
    std::vector<float> narrow(size_t(width) * size_t(source.Height()) * 3);
    for (int y = 0; y < source.Height(); ++y) {
        const Color32* in = source.ScanLine(y);
        float* out = narrow.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            const Span& s = columns[size_t(x)];
            float r = 0, g = 0, b = 0;
            for (size_t k = 0; k < s.Weights.size(); ++k) {
                const Color32 c = in[s.First + int(k)];
                r += s.Weights[k] * RedOf(c), g += s.Weights[k] * GreenOf(c), b += s.Weights[k] * BlueOf(c);
            }
            out[3 * x] = r, out[3 * x + 1] = g, out[3 * x + 2] = b;
        }
    }
    Bitmap32 result(width, height);
    for (int y = 0; y < height; ++y) {
        const Span& s = rows[size_t(y)];
        Color32* out = result.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            float sum[3] = {0, 0, 0};
            for (size_t k = 0; k < s.Weights.size(); ++k) {
                // Row First+k of the narrowed buffer at column x: each output pixel averages the
                // already narrowed rows that its row span covers.
                const float* in = narrow.data() + (size_t(s.First + int(k)) * size_t(width) + size_t(x)) * 3;
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += s.Weights[k] * in[ch];
            }
            // Rounded to nearest and clamped, since weighted float sums can land a hair outside
            // 0…255.
            const auto channel = [](float v) { return unsigned(std::clamp(std::lround(v), 0l, 255l)); };
            out[x] = Argb(255, channel(sum[0]), channel(sum[1]), channel(sum[2]));
        }
    }
    return result;
}

// Rows are handed over as BGRX with a pitch of Width*4 bytes, so the fourth byte of each pixel is
// ignored; chroma is subsampled 4:2:0.
std::optional<std::string> EncodeJpeg(const Bitmap32& picture)
{
    const std::unique_ptr<void, TjDestroy> handle(tjInitCompress());
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With jpeg null, tjCompress2 allocates the output buffer itself, which is why tjFree releases
    // it on both paths.
    if (!handle || tjCompress2(handle.get(), reinterpret_cast<const unsigned char*>(picture.Bits()), picture.Width(),
                               picture.Width() * 4, picture.Height(), TJPF_BGRX, &jpeg, &size, TJSAMP_420,
                               kShrunkJpegQuality, 0) != 0) {
        tjFree(jpeg);
        return std::nullopt;
    }
    // Copied out before the turbojpeg buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    return bytes;
}

}  // namespace

std::optional<std::string> ShrinkPicture(const std::string& bytes, const std::string& extension, PictureBox box)
{
    const PictureFormat format = FormatFromExtension(extension);
    // GIFs are refused before any decoding.
    if (format == PictureFormat::Gif)
        return std::nullopt;
    DecodeOptions options;
    if (format == PictureFormat::Jpeg) {
        const auto size = JpegSize(bytes);
        // An unreadable JPEG header, or a JPEG that already fits, ends here without a decode.
        if (!size || Fits(size->first, size->second, box))
            return std::nullopt;
        // Decoded at the smallest M/8 that still covers the box: a 48-megapixel photo decodes at 1/2.
        options = {box.Width, box.Height};
    }
    const DecodeResult decoded = DecodePicture(Bytes(bytes), extension, options);
    if (!decoded)
        return std::nullopt;
    const Bitmap32& picture = decoded->Picture;
    // A JPEG goes on even when the decoded picture fits, because its header already showed it
    // larger than the box; it is then re-encoded at its decoded size.
    if (Fits(picture.Width(), picture.Height(), box) && format != PictureFormat::Jpeg)
        return std::nullopt;
    if (format == PictureFormat::Png && HasTransparency(picture))
        return std::nullopt;
    // Capped at 1 so nothing is enlarged. Example: 6000×4000 into 1920×1080 gives min(1, 0.32,
    // 0.27) = 0.27, so the result is 1620×1080.
    const double scale = std::min({1.0, double(box.Width) / picture.Width(), double(box.Height) / picture.Height()});
    // At least 1 pixel, so a very thin picture cannot round to a zero target, which AreaSpans
    // divides by.
    const int width = std::max(1, int(std::lround(picture.Width() * scale)));
    const int height = std::max(1, int(std::lround(picture.Height() * scale)));
    // No resampling when the decoded size already equals the target size.
    if (width == picture.Width() && height == picture.Height())
        return EncodeJpeg(picture);
    return EncodeJpeg(AreaAverage(picture, width, height));
}

}  // namespace ss
