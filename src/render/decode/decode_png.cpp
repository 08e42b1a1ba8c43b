#include "render/decode/decode_png.h"

#include "render/decode/decode_exif.h"
#include "render/decode/decode_limits.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace ss {
namespace {

static_assert(std::endian::native == std::endian::little,
              "rows are read as B, G, R, A bytes, which is 0xAARRGGBB only on little-endian machines");

// libpng reports errors by longjmp. Every libpng call that can fail runs inside one of the
// Read* functions below; each sets the jump target first and holds no C++ objects, so a jump
// skips no destructor. The reader itself (and its cleanup) lives in the caller's frame.
class PngReader {
public:
    explicit PngReader(std::span<const uint8_t> bytes) : bytes_(bytes)
    {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
        if (info_) {
            png_set_read_fn(png_, this, ReadFromMemory);
            // Only the pixels are read through libpng: it allocates what a text, profile, eXIf or
            // unknown chunk announces before finding the file too short (a 126-byte file asked
            // for 1.5 GB). Those chunks are skipped unread; none changes the pixels we ask for,
            // and the orientation is taken from the bytes themselves (ExifChunkOrientation).
            static const png_byte kSkipped[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0"
                                               "pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
            png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
            png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
        }
    }
    ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool Created() const { return png_ && info_; }
    const char* Message() const { return message_; }
    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    static void ReadFromMemory(png_structp png, png_bytep out, size_t length)
    {
        auto* self = static_cast<PngReader*>(png_get_io_ptr(png));
        if (length > self->bytes_.size() - self->position_)
            png_error(png, "file is truncated");
        std::memcpy(out, self->bytes_.data() + self->position_, length);
        self->position_ += length;
    }
    static void OnError(png_structp png, png_const_charp message)
    {
        auto* self = static_cast<PngReader*>(png_get_error_ptr(png));
        std::snprintf(self->message_, sizeof self->message_, "%s", message);
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    char message_[160] = "";
};

// Reads the header and sets up the conversion of every colour type to B, G, R, A bytes.
bool ReadHeader(PngReader& reader, png_uint_32& width, png_uint_32& height)
{
    png_structp png = reader.Png();
    png_infop info = reader.Info();
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const bool hasTransparency = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);  // palette to RGB, small grey depths to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!hasTransparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadPixels(PngReader& reader, Bitmap32& picture)
{
    png_structp png = reader.Png();
    if (setjmp(png_jmpbuf(png)))
        return false;
    if (png_get_rowbytes(png, reader.Info()) != size_t(picture.Width()) * 4)
        png_error(png, "unexpected row layout");
    // Interlaced files come in several passes; libpng merges each pass into the rows.
    const int passes =
        png_get_interlace_type(png, reader.Info()) == PNG_INTERLACE_ADAM7 ? PNG_INTERLACE_ADAM7_PASSES : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < picture.Height(); ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(picture.ScanLine(y)), nullptr);
    return true;
}

// The orientation of the first eXIf chunk, wherever it stands; a chunk that runs past the end
// of the file ends the search.
int ExifChunkOrientation(std::span<const uint8_t> bytes)
{
    constexpr size_t kChunkFrame = 12;  // length, type, CRC
    for (size_t at = 8; bytes.size() - at >= kChunkFrame;) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t length = size_t(chunk[0]) << 24 | size_t(chunk[1]) << 16 | size_t(chunk[2]) << 8 | chunk[3];
        if (length > bytes.size() - at - kChunkFrame)
            return 1;
        if (std::memcmp(chunk + 4, "eXIf", 4) == 0)
            return ExifOrientation(bytes.subspan(at + 8, length));
        if (std::memcmp(chunk + 4, "IEND", 4) == 0)
            return 1;
        at += kChunkFrame + length;
    }
    return 1;
}

}  // namespace

DecodeResult DecodePng(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return DecodeResult::Fail("not a PNG file");
    PngReader reader(bytes);
    if (!reader.Created())
        return DecodeResult::Fail("PNG reader could not be created");

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!ReadHeader(reader, width, height))
        return DecodeResult::Fail(std::string("PNG header: ") + reader.Message());
    if (!FitsPixelLimit(width, height))
        return DecodeResult::Fail("PNG of " + std::to_string(width) + " x " + std::to_string(height) +
                                  " exceeds the picture size limit");

    DecodedPicture decoded;
    decoded.Picture.SetSize(int(width), int(height));
    if (!ReadPixels(reader, decoded.Picture))
        return DecodeResult::Fail(std::string("PNG data: ") + reader.Message());
    decoded.Picture = ApplyOrientation(std::move(decoded.Picture), ExifChunkOrientation(bytes));
    return DecodeResult::Ok(std::move(decoded));
}

}  // namespace ss
