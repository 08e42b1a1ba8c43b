// Decoding speed. The 24-megapixel photo fitted to a 1920 x 1080 screen compares a full decode
// followed by bilinear scaling with a DCT-scaled decode followed by the same scaling. A phone's
// 12-megapixel HEIC photo has no scaled decode: its full decode is what the show's decoding ahead
// must hide. The test pictures are made in memory at start-up from synthetic content.

#include "core/bitmap32.h"
#include "render/decode/picture_decoder.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <libheif/heif.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Smooth shading with a fine texture, so that the encoders have realistic work.
uint8_t Channel(int x, int y, int c)
{
    // Each channel has its own horizontal frequency (c + 1), so colour varies across the picture.
    // The smooth part stays within about 38..218.
    const double smooth = 128 + 90 * std::sin((x * (c + 1)) / 310.0 + y / 270.0);
    // The texture is a per-pixel value mod 17, shifted to -8..8. It adds fine noise on top of the
    // shading.
    const int texture = int((uint32_t(x * 73856093) ^ uint32_t(y * 19349663) ^ uint32_t(c * 83492791)) % 17) - 8;
    // The clamp keeps the sum in 0..255 after the texture is added.
    return uint8_t(std::clamp(int(smooth) + texture, 0, 255));
}

std::vector<uint8_t> SyntheticRgb(int width, int height)
{
    // At 6000 x 4000 this holds 72,000,000 bytes.
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    uint8_t* p = rgb.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                *p++ = Channel(x, y, c);
    return rgb;
}

Bytes EncodeJpeg(int width, int height)
{
    const std::vector<uint8_t> rgb = SyntheticRgb(width, height);
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // This uses 4:2:0 chroma subsampling at quality 85. A pitch of 0 tells TurboJPEG that the rows
    // are packed at width * 3.
    if (tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 85, 0) != 0)
        throw std::runtime_error(tjGetErrorStr2(handle));
    // The copy leaves TurboJPEG's own buffer free to be released with tjFree.
    Bytes bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

Bytes EncodePng(int width, int height)
{
    const std::vector<uint8_t> rgb = SyntheticRgb(width, height);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call passes no buffer, only to learn the size needed. The second call writes the
    // data and updates `size` to the real length.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    Bytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    bytes.resize(size);
    return bytes;
}

// HEVC through libheif's encoder, quality 50 (a phone's files are about as compressed).
Bytes EncodeHeic(int width, int height)
{
    const std::vector<uint8_t> rgb = SyntheticRgb(width, height);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Rows are copied one by one because the plane's stride can exceed width * 3.
    for (int y = 0; y < height; ++y)
        std::memcpy(plane + size_t(y) * size_t(stride), rgb.data() + size_t(y) * size_t(width) * 3, size_t(width) * 3);
    heif_encoder_set_lossy_quality(encoder, 50);
    Bytes bytes;
    heif_writer writer{};
    writer.writer_api_version = 1;
    // A captureless lambda converts to the C callback. It appends each chunk libheif emits to the
    // Bytes passed as the user pointer.
    writer.write = [](heif_context*, const void* data, size_t size, void* out) {
        auto* b = static_cast<Bytes*>(out);
        b->insert(b->end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
    };
    if (heif_context_encode_image(context, image, encoder, nullptr, nullptr).code != heif_error_Ok ||
        heif_context_write(context, &writer, &bytes).code != heif_error_Ok)
        throw std::runtime_error("libheif could not encode");
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

// giflib's output callback appends to the Bytes given to EGifOpen. Returning `length` reports
// every byte as written.
int AppendToBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* bytes = static_cast<Bytes*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

Bytes EncodeGif(int width, int height)
{
    Bytes bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendToBytes, &error);
    GifColorType colors[256];
    for (int i = 0; i < 256; ++i)  // a 6 x 7 x 6 colour cube
        colors[i] = {GifByteType(i / 42 % 6 * 51), GifByteType(i / 6 % 7 * 42), GifByteType(i % 6 * 51)};
    ColorMapObject* map = GifMakeMapObject(256, colors);
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            line[size_t(x)] = GifPixelType(Channel(x, y, 0) * 252 / 256);
        EGifPutLine(gif, line.data(), width);
    }
    // Closing flushes the remaining data through AppendToBytes.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

// memcpy stores `v` in the host's byte order.
void Put32(Bytes& b, size_t at, uint32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

Bytes EncodeBmp(int width, int height)
{
    const std::vector<uint8_t> rgb = SyntheticRgb(width, height);
    // Each row is padded to a multiple of 4 bytes. 1920 * 3 = 5760 needs no padding, while a width
    // of 5 gives 15 bytes, rounded to 16.
    const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header.
    Bytes b(54 + stride * size_t(height));
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(width));
    Put32(b, 22, uint32_t(height));
    // The header sets one plane and 24 bits per pixel.
    b[26] = 1, b[28] = 24;
    for (int y = 0; y < height; ++y) {
        // BMP stores rows bottom-up, so source row 0 goes last.
        uint8_t* row = b.data() + 54 + size_t(height - 1 - y) * stride;
        const uint8_t* src = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x)
            row[3 * x] = src[3 * x + 2], row[3 * x + 1] = src[3 * x + 1], row[3 * x + 2] = src[3 * x];
    }
    return b;
}

// 6000 x 4000 fitted into 1920 x 1080 keeps its 3:2 shape: 1620 x 1080.
constexpr int kPhotoWidth = 6000, kPhotoHeight = 4000;
constexpr int kFitWidth = 1620, kFitHeight = 1080;

const Bytes& Photo()
{
    // The photo is encoded on the first call and reused by every later one.
    static const Bytes bytes = EncodeJpeg(kPhotoWidth, kPhotoHeight);
    return bytes;
}

void FitPhoto(benchmark::State& state, ss::DecodeOptions options)
{
    ss::Bitmap32 screen(1920, 1080);
    // The rectangle is centred horizontally, with its left edge at (1920 - 1620) / 2 = 150.
    const ss::Rect fitted = ss::MakeRect((1920 - kFitWidth) / 2, 0, kFitWidth, kFitHeight);
    for (auto _ : state) {
        // Decoding happens inside the loop, so each iteration times a decode plus the scaling.
        ss::DecodeResult result = ss::DecodePicture(Photo(), ".jpg", options);
        if (!result) {
            state.SkipWithError(result.Error().c_str());
            break;
        }
        result->Picture.Filter = ss::StretchFilter::Linear;
        result->Picture.DrawTo(screen, fitted);
        benchmark::DoNotOptimize(screen.Bits());
    }
}

void BM_Photo24MpFullDecodeThenScale(benchmark::State& state)
{
    // Default options ask for a full-size decode.
    FitPhoto(state, {});
}
void BM_Photo24MpDctScaledDecodeThenScale(benchmark::State& state)
{
    // Passing the fit size lets the decoder use a smaller decode.
    FitPhoto(state, {kFitWidth, kFitHeight});
}
BENCHMARK(BM_Photo24MpFullDecodeThenScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Photo24MpDctScaledDecodeThenScale)->Unit(benchmark::kMillisecond);

// The photo decoded at M/8 of its size, then fitted: the decoder's choice, the smallest M/8 that
// still covers the fit (3/8 here, whose IDCT libjpeg-turbo has no vector code for), against the
// next scale with vector code (4/8). That one decodes faster but leaves more to scale: our
// bilinear scaling then loses detail (about 3 dB PSNR against an area-averaged full decode), and
// reducing it by area averaging to the 3/8 size instead costs about what the decode saves.
void BM_Photo24MpDecodeAtEighthsThenFit(benchmark::State& state)
{
    const int eighths = int(state.range(0));
    // At 3/8 the decode is 2250 x 1500 and at 4/8 it is 3000 x 2000. Both cover 1620 x 1080,
    // whereas 2/8, at 1500 x 1000, would not.
    ss::Bitmap32 decoded(kPhotoWidth * eighths / 8, kPhotoHeight * eighths / 8);
    decoded.Filter = ss::StretchFilter::Linear;
    ss::Bitmap32 fitted(kFitWidth, kFitHeight);
    tjhandle handle = tjInitDecompress();
    for (auto _ : state) {
        // Given exactly these dimensions, tjDecompress2 decodes at that eighth. The pitch is width
        // * 4 for the four-byte BGRA pixels.
        if (tjDecompress2(handle, Photo().data(), Photo().size(), reinterpret_cast<unsigned char*>(decoded.Bits()),
                          decoded.Width(), decoded.Width() * 4, decoded.Height(), TJPF_BGRA, 0) != 0) {
            state.SkipWithError(tjGetErrorStr2(handle));
            break;
        }
        // The draw stretches the decode bilinearly onto the whole 1620 x 1080 target.
        decoded.DrawTo(fitted, fitted.BoundsRect());
        benchmark::DoNotOptimize(fitted.Bits());
    }
    tjDestroy(handle);
}
BENCHMARK(BM_Photo24MpDecodeAtEighthsThenFit)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PhoneHeic12MpDecode(benchmark::State& state)
{
    // The static is initialised before the loop, so the HEVC encode is not timed.
    static const Bytes bytes = EncodeHeic(4032, 3024);
    for (auto _ : state) {
        const ss::DecodeResult result = ss::DecodePicture(bytes, ".heic");
        if (!result) {
            state.SkipWithError(result.Error().c_str());
            break;
        }
        benchmark::DoNotOptimize(result->Picture.Bits());
    }
    // The counter is the encoded size divided by 1024.
    state.counters["file_kB"] = double(bytes.size()) / 1024;
}
BENCHMARK(BM_PhoneHeic12MpDecode)->Unit(benchmark::kMillisecond);

void Decode1080p(benchmark::State& state, Bytes (*encode)(int, int), const char* extension)
{
    // Each format encodes its own 1920 x 1080 picture before the timing loop.
    const Bytes bytes = encode(1920, 1080);
    for (auto _ : state) {
        const ss::DecodeResult result = ss::DecodePicture(bytes, extension);
        if (!result) {
            state.SkipWithError(result.Error().c_str());
            break;
        }
        benchmark::DoNotOptimize(result->Picture.Bits());
    }
    state.counters["file_kB"] = double(bytes.size()) / 1024;
}

// Each capture registers Decode1080p under its own name, such as Decode1080p/jpeg, with its
// encoder and file extension.
BENCHMARK_CAPTURE(Decode1080p, jpeg, EncodeJpeg, ".jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode1080p, png, EncodePng, ".png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode1080p, gif, EncodeGif, ".gif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode1080p, bmp, EncodeBmp, ".bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode1080p, heic, EncodeHeic, ".heic")->Unit(benchmark::kMillisecond);

}  // namespace
