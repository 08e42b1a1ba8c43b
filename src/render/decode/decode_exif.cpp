/*
 * Reads the orientation and the capture time from TIFF-structured EXIF bytes, and turns pictures
 * upright. TiffReader settles the byte order from the header and then reads 16- and 32-bit values
 * in that order, checking offsets through Has. ExifOrientation scans the first IFD itself.
 * ExifDateTime follows the Exif sub-IFD pointer for DateTimeOriginal before falling back to the
 * first IFD's DateTime. ApplyOrientation mirrors in place for orientations 2 to 4, and for 5 to 8
 * maps every pixel through Destination into a bitmap with width and height exchanged.
 */
#include "render/decode/decode_exif.h"

#include <utility>

namespace ss {
namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kDateTimeTag = 0x0132;
constexpr uint16_t kExifIfdTag = 0x8769;
constexpr uint16_t kDateTimeOriginalTag = 0x9003;
constexpr uint16_t kTypeAscii = 2;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeLong = 4;
constexpr uint16_t kTypeIfd = 13;
constexpr size_t kDateTimeLength = 19;  // "YYYY:MM:DD HH:MM:SS"

class TiffReader {
public:
    explicit TiffReader(std::span<const uint8_t> data) : data_(data) {}

    // Must be called before any read: it sets the byte order that U16 and U32 use, and accepts
    // only "II" or "MM" followed by 42, in at least 8 bytes so that the IFD offset at byte 4 is
    // readable.
    bool ReadByteOrder()
    {
        if (data_.size() < 8)
            return false;
        if (data_[0] == 'I' && data_[1] == 'I')
            littleEndian_ = true;
        else if (data_[0] == 'M' && data_[1] == 'M')
            littleEndian_ = false;
        else
            return false;
        return U16(2) == 42;
    }

    // Written as length <= size - offset, so that a large offset plus a length cannot wrap.
    bool Has(size_t offset, size_t length) const { return offset <= data_.size() && length <= data_.size() - offset; }

    uint16_t U16(size_t at) const
    {
        return littleEndian_ ? uint16_t(data_[at] | data_[at + 1] << 8) : uint16_t(data_[at] << 8 | data_[at + 1]);
    }

    uint32_t U32(size_t at) const
    {
        return littleEndian_ ? uint32_t(U16(at)) | uint32_t(U16(at + 2)) << 16
                             : uint32_t(U16(at)) << 16 | uint32_t(U16(at + 2));
    }

    // The 12-byte entry of `tag` in the IFD at `ifd`; 0 when absent or the IFD is malformed.
    size_t FindEntry(uint32_t ifd, uint16_t tag) const
    {
        // An IFD starts with a 2-byte entry count, followed by 12-byte entries of tag, type, count
        // and value or offset.
        if (!Has(ifd, 2))
            return 0;
        const uint16_t count = U16(ifd);
        for (uint32_t i = 0; i < count; ++i) {
            const size_t entry = size_t(ifd) + 2 + size_t(i) * 12;
            if (!Has(entry, 12))
                return 0;
            if (U16(entry) == tag)
                return entry;
        }
        return 0;
    }

    // An ASCII value of exactly the date's length (its terminator included); empty otherwise.
    std::string DateAt(size_t entry) const
    {
        // A 20-byte value cannot fit in the entry's 4 value bytes, so the bytes at entry + 8 hold
        // its offset in the data.
        if (entry == 0 || U16(entry + 2) != kTypeAscii || U32(entry + 4) != kDateTimeLength + 1)
            return {};
        const uint32_t at = U32(entry + 8);
        if (!Has(at, kDateTimeLength))
            return {};
        // The terminator is not copied, which leaves exactly 19 characters.
        return {reinterpret_cast<const char*>(data_.data()) + at, kDateTimeLength};
    }

private:
    std::span<const uint8_t> data_;
    bool littleEndian_ = true;
};

// Where pixel (x, y) of the stored srcWidth x srcHeight picture lands in the upright one.
Point Destination(int orientation, int x, int y, int srcWidth, int srcHeight)
{
    // For orientations 5 to 8 the upright picture is srcHeight wide; e.g. orientation 6 on a 4 x 3
    // picture sends (0, 0) to (2, 0), so the top-left pixel moves to the top-right.
    switch (orientation) {
    case 5: return {y, x};                                 // transpose
    case 6: return {srcHeight - 1 - y, x};                 // turn clockwise
    case 7: return {srcHeight - 1 - y, srcWidth - 1 - x};  // transverse
    case 8: return {y, srcWidth - 1 - x};                  // turn anticlockwise
    default: return {x, y};
    }
}

}  // namespace

int ExifOrientation(std::span<const uint8_t> tiff)
{
    TiffReader reader(tiff);
    if (!reader.ReadByteOrder())
        return 1;
    // The first IFD's offset sits at byte 4 of the TIFF header.
    const uint32_t ifd = reader.U32(4);
    if (!reader.Has(ifd, 2))
        return 1;
    const uint16_t count = reader.U16(ifd);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = size_t(ifd) + 2 + size_t(i) * 12;
        if (!reader.Has(entry, 12))
            return 1;
        if (reader.U16(entry) != kOrientationTag)
            continue;
        // Orientation must be a single SHORT, whose value then sits in the first two value bytes
        // at entry + 8 in either byte order.
        if (reader.U16(entry + 2) != kTypeShort || reader.U32(entry + 4) != 1)
            return 1;
        const int orientation = reader.U16(entry + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : 1;
    }
    return 1;
}

std::string ExifDateTime(std::span<const uint8_t> tiff)
{
    TiffReader reader(tiff);
    if (!reader.ReadByteOrder())
        return {};
    const uint32_t ifd = reader.U32(4);
    const size_t exif = reader.FindEntry(ifd, kExifIfdTag);
    // The Exif IFD pointer may be typed LONG or IFD, and its value is the sub-IFD's offset.
    if (exif != 0 && (reader.U16(exif + 2) == kTypeLong || reader.U16(exif + 2) == kTypeIfd)) {
        const std::string original = reader.DateAt(reader.FindEntry(reader.U32(exif + 8), kDateTimeOriginalTag));
        if (!original.empty())
            return original;
    }
    return reader.DateAt(reader.FindEntry(ifd, kDateTimeTag));
}

Bitmap32 ApplyOrientation(Bitmap32 picture, int orientation)
{
    // Orientations 2 to 4 are mirrors done in place, with 3 being a half turn; 1 and values
    // outside 1..8 return the picture unchanged.
    switch (orientation) {
    case 2: picture.FlipHorz(); return picture;
    case 3:
        picture.FlipHorz();
        picture.FlipVert();
        return picture;
    case 4: picture.FlipVert(); return picture;
    case 5:
    case 6:
    case 7:
    case 8: break;
    default: return picture;
    }
    const int w = picture.Width();
    const int h = picture.Height();
    // The upright bitmap is h wide and w tall.
    Bitmap32 upright(h, w);
    for (int y = 0; y < h; ++y) {
        const Color32* row = picture.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const Point p = Destination(orientation, x, y, w, h);
            upright.SetPixel(p.X, p.Y, row[x]);
        }
    }
    return upright;
}

}  // namespace ss
