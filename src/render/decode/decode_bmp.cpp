/*
 * Decodes a BMP held in memory into a Bitmap32. DecodeBmp first parses the file and info headers
 * into a BmpInfo with ReadInfo. It then rejects bit-count and compression pairs with CheckFormat,
 * and rejects sizes beyond the pixel limit, all before the picture is allocated. ReadPalette
 * collects the colour table. BmpPixels then fills the picture either from uncompressed rows, whose
 * whole extent is validated first, or from an RLE stream that stops quietly where the bytes end.
 * BmpPixels keeps references to the BmpInfo and the picture, so both must outlive it.
 */
#include "render/decode/decode_bmp.h"

#include "render/decode/decode_limits.h"

#include <bit>
#include <string>
#include <utility>
#include <vector>

namespace ss {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;    // OS/2 1.x
constexpr uint32_t kInfoHeaderSize = 40;    // Windows 3
// Headers of exactly this size are read as OS/2 even though they are larger than the 40-byte
// Windows header.
constexpr uint32_t kOs2HeaderMaxSize = 64;  // OS/2 2.x: 16 to 64 bytes

// Values as stored in the compression field; any value not listed here falls to CheckFormat's
// default and fails.
enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// Little-endian reads with no bounds check of their own; callers must already know that the bytes
// at `at` lie inside the span.
uint16_t U16(std::span<const uint8_t> b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}
uint32_t U32(std::span<const uint8_t> b, size_t at)
{
    return uint32_t(U16(b, at)) | uint32_t(U16(b, at + 2)) << 16;
}

// One colour channel of a bit-field pixel, scaled to 0..255 with rounding.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    // shift is the mask's lowest set bit and max is the mask shifted down; e.g. mask 0x03E0 gives
    // shift 5 and max 31, while a zero mask gives max 0, so the channel reads as 0.
    explicit Channel(uint32_t m = 0) : mask(m), shift(m ? std::countr_zero(m) : 0), max(m >> shift) {}
    uint8_t Of(uint32_t pixel) const
    {
        if (max == 0)
            return 0;
        // Rounds to nearest on the 0..255 scale, with the 64-bit product keeping wide 32-bit
        // fields from overflowing; e.g. with max 31 a value of 16 gives (4080 + 15) / 31 = 132.
        return uint8_t((uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

// Width and height are 64-bit, so negating the most negative 32-bit height cannot overflow.
struct BmpInfo {
    int64_t width = 0;
    int64_t height = 0;  // positive: rows stored bottom-up
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kRgb;
    uint32_t colorsUsed = 0;
    // File offset of the colour table, which lies right after the info header and any separate
    // masks.
    size_t paletteOffset = 0;
    // Entries are 3 bytes after a 12-byte core header and 4 bytes otherwise.
    size_t paletteEntrySize = 4;
    uint32_t masks[4] = {};  // red, green, blue, alpha
    bool hasMasks = false;
    // Taken from the file header as given; it is bounds-checked only where pixels are read.
    size_t pixelOffset = 0;
};

// Returns an empty string on success or an error message. The core header holds unsigned 16-bit
// sizes; the other headers are read only as far as their declared size reaches.
std::string ReadInfo(std::span<const uint8_t> b, BmpInfo& info)
{
    // Needs the 14-byte file header plus the 4-byte header-size field, 18 bytes in all, and the
    // 'BM' signature.
    if (b.size() < kFileHeaderSize + 4 || b[0] != 'B' || b[1] != 'M')
        return "not a BMP file";
    info.pixelOffset = U32(b, 10);
    const uint32_t headerSize = U32(b, kFileHeaderSize);
    const size_t h = kFileHeaderSize;
    // The whole declared header must lie inside the data, so every later read below h + headerSize
    // stays in bounds; b.size() is at least 18 here, so the subtraction cannot wrap.
    if (headerSize < kCoreHeaderSize || headerSize > b.size() - h)
        return "BMP header is truncated or malformed";

    if (headerSize == kCoreHeaderSize) {
        info.width = U16(b, h + 4);
        info.height = U16(b, h + 6);
        info.bitCount = U16(b, h + 10);
        info.paletteEntrySize = 3;
    } else {
        // Non-core headers need at least 16 bytes to reach the bit count at offset 14.
        if (headerSize < 16)
            return "BMP header is malformed";
        // Read as signed: a negative height marks top-down rows and is made positive after this
        // branch.
        info.width = int32_t(U32(b, h + 4));
        info.height = int32_t(U32(b, h + 8));
        info.bitCount = U16(b, h + 14);
        if (headerSize >= 20)
            info.compression = U32(b, h + 16);
        if (headerSize >= 36)
            info.colorsUsed = U32(b, h + 32);
        const bool os2 = headerSize < kInfoHeaderSize || headerSize == kOs2HeaderMaxSize;
        // OS/2 reuses 3 and 4 for Huffman and RLE24, which nothing writes any more.
        if (os2 && info.compression > kRle4)
            return "unsupported OS/2 BMP compression";
        if (info.compression == kBitFields || info.compression == kAlphaBitFields) {
            const size_t maskCount = info.compression == kAlphaBitFields ? 4 : 3;
            // After a header shorter than 52 bytes the masks follow it as separate fields; headers
            // of 52 bytes or more hold them inside themselves at offset 40.
            const size_t masksAt = h + (headerSize >= 52 ? 40 : headerSize);
            if (masksAt + 4 * maskCount > b.size())
                return "BMP bit fields are truncated";
            for (size_t i = 0; i < maskCount; ++i)
                info.masks[i] = U32(b, masksAt + 4 * i);
            // A header of 56 bytes or more supplies the alpha mask at offset 52, even for plain
            // bit fields, which read only 3 masks above.
            if (headerSize >= 56)
                info.masks[3] = U32(b, h + 52);
            info.hasMasks = true;
        }
    }
    // Example: a 40-byte header with kBitFields puts the palette at 14 + 40 + 12 = 66, while a
    // 108-byte header already holds its masks, so the palette starts at 122.
    info.paletteOffset =
        h + headerSize + (info.hasMasks && headerSize < 52 ? (info.compression == kAlphaBitFields ? 16 : 12) : 0);
    if (info.height < 0) {
        info.topDown = true;
        info.height = -info.height;
    }
    return {};
}

// Accepts only the pairs of compression and bit count that BmpPixels can read.
std::string CheckFormat(const BmpInfo& info)
{
    const int bits = info.bitCount;
    switch (info.compression) {
    case kRgb:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            return "unsupported BMP bit count " + std::to_string(bits);
        return {};
    case kRle8: return bits == 8 ? std::string() : "RLE8 BMP without 8 bits per pixel";
    case kRle4: return bits == 4 ? std::string() : "RLE4 BMP without 4 bits per pixel";
    case kBitFields:
    case kAlphaBitFields:
        return bits == 16 || bits == 32 ? std::string() : "bit-field BMP without 16 or 32 bits per pixel";
    default: return "unsupported BMP compression " + std::to_string(info.compression);
    }
}

// Entries the file declares, as far as they lie before the pixels and inside the file.
std::vector<Color32> ReadPalette(std::span<const uint8_t> b, const BmpInfo& info)
{
    // Only 1, 4 and 8 bits per pixel use a colour table.
    if (info.bitCount > 8)
        return {};
    // colorsUsed counts only when it is nonzero and below 2^bits; at 8 bits, colorsUsed 16 gives
    // 16 entries, while 0 or 300 gives 256.
    size_t count =
        info.colorsUsed && info.colorsUsed < (1u << info.bitCount) ? info.colorsUsed : size_t(1) << info.bitCount;
    size_t end = b.size();
    // The table ends where the pixels begin if they start after it, and never past the file; a
    // pixel offset at or before the table sets no limit.
    if (info.pixelOffset > info.paletteOffset)
        end = std::min(end, info.pixelOffset);
    // Only whole entries count; e.g. 100 bytes of 3-byte entries give 33.
    if (end > info.paletteOffset)
        count = std::min(count, (end - info.paletteOffset) / info.paletteEntrySize);
    else
        count = 0;
    std::vector<Color32> palette(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = info.paletteOffset + i * info.paletteEntrySize;
        // Entries are stored blue, green, red; every colour is made opaque, and the fourth byte of
        // a 4-byte entry is ignored.
        palette[i] = Argb(255, b[at + 2], b[at + 1], b[at]);
    }
    return palette;
}

// Writes decoded pixels into the picture, which DecodeBmp has already sized to width x height.
class BmpPixels {
public:
    BmpPixels(const BmpInfo& info, std::vector<Color32> palette, Bitmap32& picture)
        : info_(info),
          palette_(std::move(palette)),
          picture_(picture)
    {}

    // Row y of the file is row `height - 1 - y` of the picture unless the file is top-down.
    Color32* Row(int64_t fileRow)
    {
        return picture_.ScanLine(int(info_.topDown ? fileRow : info_.height - 1 - fileRow));
    }
    // Indices past the end of a short palette read as opaque black instead of reading out of
    // bounds.
    Color32 Indexed(unsigned index) const { return index < palette_.size() ? palette_[index] : Argb(255, 0, 0, 0); }

    std::string ReadUncompressed(std::span<const uint8_t> b)
    {
        // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits take 9 bytes and a stride
        // of 12, and 10 pixels at 1 bit take 2 bytes and a stride of 4.
        const uint64_t rowBytes = (uint64_t(info_.width) * uint64_t(info_.bitCount) + 7) / 8;
        const uint64_t stride = (rowBytes + 3) / 4 * 4;
        // The last row needs only rowBytes, not a full stride. A pixel offset past the end is
        // rejected first, which keeps the subtraction from wrapping.
        if (info_.pixelOffset > b.size() ||
            (uint64_t(info_.height) - 1) * stride + rowBytes > b.size() - info_.pixelOffset)
            return "BMP pixel data is truncated";
        // 16-bit data without masks is 5-5-5 with no alpha, using the fixed kMasks555 fields.
        const bool fields = info_.hasMasks || info_.bitCount == 16;
        const uint32_t* masks = info_.masks;
        static constexpr uint32_t kMasks555[] = {0x7C00, 0x03E0, 0x001F, 0};
        const Channel red(fields && !info_.hasMasks ? kMasks555[0] : masks[0]);
        const Channel green(fields && !info_.hasMasks ? kMasks555[1] : masks[1]);
        const Channel blue(fields && !info_.hasMasks ? kMasks555[2] : masks[2]);
        // Alpha comes only from a bit-field header; a zero alpha mask leaves every pixel opaque.
        const Channel alpha(info_.hasMasks ? masks[3] : 0);
        for (int64_t y = 0; y < info_.height; ++y) {
            const uint8_t* src = b.data() + info_.pixelOffset + y * stride;
            Color32* dst = Row(y);
            for (int64_t x = 0; x < info_.width; ++x) {
                switch (info_.bitCount) {
                // 1-bit pixels take bits from the most significant down, and 4-bit pixels take the
                // high nibble first; e.g. x = 10 at 1 bit reads bit 5 of byte 1.
                case 1: dst[x] = Indexed(src[x / 8] >> (7 - x % 8) & 1); break;
                case 4: dst[x] = Indexed(src[x / 2] >> (x % 2 ? 0 : 4) & 15); break;
                case 8: dst[x] = Indexed(src[x]); break;
                // 24-bit pixels are stored blue, green, red.
                case 24: dst[x] = Argb(255, src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
                default: {
                    const uint8_t* p = src + x * (info_.bitCount / 8);
                    // Read little-endian; the top byte is widened to uint32_t before shifting by
                    // 24, so that it cannot overflow int.
                    const uint32_t pixel = info_.bitCount == 16
                                               ? uint32_t(p[0] | p[1] << 8)
                                               : uint32_t(p[0] | p[1] << 8 | p[2] << 16) | uint32_t(p[3]) << 24;
                    // Plain 32-bit pixels keep their blue, green and red bytes, and the fourth
                    // byte is replaced by full alpha.
                    if (!fields)
                        dst[x] = pixel | 0xFF000000u;
                    else
                        dst[x] =
                            Argb(alpha.mask ? alpha.Of(pixel) : 255, red.Of(pixel), green.Of(pixel), blue.Of(pixel));
                }
                }
            }
        }
        return {};
    }

    // Run-length data: (count, index) runs, or escapes 0 0 end of line, 0 1 end of bitmap,
    // 0 2 dx dy move, 0 n with n >= 3 literal indices padded to an even length.
    void ReadRle(std::span<const uint8_t> b)
    {
        // In RLE4 each value byte holds two indices, high nibble first, alternating through the
        // run; e.g. run 5 of 0x12 gives 1, 2, 1, 2, 1.
        const bool four = info_.compression == kRle4;
        size_t at = info_.pixelOffset;
        int64_t x = 0, y = 0;
        // Positions outside the picture are counted but not written, so a run that overflows its
        // row is dropped rather than wrapped onto the next.
        auto put = [&](unsigned index) {
            if (x < info_.width && y < info_.height)
                Row(y)[x] = Indexed(index);
            ++x;
        };
        // Stops at the end of the data or once y passes the last row; a pixelOffset past the end
        // stops it before the first read.
        while (at + 2 <= b.size() && y < info_.height) {
            const unsigned count = b[at], value = b[at + 1];
            at += 2;
            if (count > 0) {
                for (unsigned i = 0; i < count; ++i)
                    put(four ? (i % 2 ? value & 15 : value >> 4) : value);
            } else if (value == 0) {
                x = 0, ++y;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                if (at + 2 > b.size())
                    return;
                // A delta moves by unsigned byte amounts; y counts file rows, so Row turns it into
                // a step upward in a bottom-up picture.
                x += b[at], y += b[at + 1];
                at += 2;
            } else {
                // Absolute mode: n indices take n bytes, or (n + 1) / 2 bytes in RLE4, and reading
                // resumes at an even byte count; e.g. 5 RLE4 indices use 3 bytes and skip 4.
                const size_t bytes = four ? (value + 1) / 2 : value;
                if (at + bytes > b.size())
                    return;
                for (unsigned i = 0; i < value; ++i)
                    put(four ? (i % 2 ? b[at + i / 2] & 15 : b[at + i / 2] >> 4) : b[at + i]);
                at += (bytes + 1) / 2 * 2;
            }
        }
    }

private:
    const BmpInfo& info_;
    std::vector<Color32> palette_;
    Bitmap32& picture_;
};

}  // namespace

// Header errors are reported before format errors, both before the size check, and only after all
// of them is the picture allocated.
DecodeResult DecodeBmp(std::span<const uint8_t> bytes)
{
    BmpInfo info;
    std::string error = ReadInfo(bytes, info);
    if (error.empty())
        error = CheckFormat(info);
    if (!error.empty())
        return DecodeResult::Fail(error);
    // Checks the 64-bit width and height before they are narrowed to int for SetSize.
    if (!FitsPixelLimit(info.width, info.height))
        return DecodeResult::Fail("BMP of " + std::to_string(info.width) + " x " + std::to_string(info.height) +
                                  " is empty or exceeds the picture size limit");

    DecodedPicture decoded;
    decoded.Picture.SetSize(int(info.width), int(info.height));
    BmpPixels pixels(info, ReadPalette(bytes, info), decoded.Picture);
    // RLE decoding has no failure result, so data cut short still yields the rows decoded up to
    // that point.
    if (info.compression == kRle8 || info.compression == kRle4) {
        pixels.ReadRle(bytes);
    } else {
        error = pixels.ReadUncompressed(bytes);
        if (!error.empty())
            return DecodeResult::Fail(error);
    }
    return DecodeResult::Ok(std::move(decoded));
}

}  // namespace ss
