/*
 * Steps through the JPEG's marker segments (0xFF, a marker byte, then a big-endian length that
 * counts itself) until it reaches scan data, a bad length or the end of the buffer.
 */
#include "jpeg_exif.h"

#include <cstring>

namespace ss {

std::span<const uint8_t> JpegExif(std::span<const uint8_t> jpeg)
{
    size_t at = 2;  // after the start-of-image marker
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const uint8_t marker = jpeg[at + 1];
        if (marker == 0xDA || marker == 0xD9)  // start of scan, end of image
            break;
        const size_t length = size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (length < 2 || at + 2 + length > jpeg.size())
            break;
        // The 8 skipped bytes are the length field and the six-byte header, so a length of 20
        // gives 12 TIFF bytes.
        if (marker == 0xE1 && length >= 8 && std::memcmp(&jpeg[at + 4], "Exif\0\0", 6) == 0)
            return jpeg.subspan(at + 10, length - 8);
        at += 2 + length;
    }
    return {};
}

}  // namespace ss
