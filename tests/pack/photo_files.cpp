/*
 * Makes JPEG files in memory. TurboJPEG compresses an RGB buffer filled from a colour callback.
 * When any EXIF field is asked for, an APP1 segment holding a hand-built little-endian TIFF is
 * spliced in after the two-byte start marker. Tiff works out every offset before writing, laying
 * out IFD0, then the Exif IFD when a taken date is set, then the date strings in the order their
 * offsets were handed out.
 */
#include "pack/photo_files.h"

#include <turbojpeg.h>

#include <stdexcept>
#include <vector>

namespace ss::test {
namespace {

void Put16(std::string& s, uint32_t v)
{
    s += char(v), s += char(v >> 8);
}
void Put32(std::string& s, uint32_t v)
{
    Put16(s, v), Put16(s, v >> 16);
}

// One IFD entry: tag, type, count, value or offset.
void Entry(std::string& s, uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
{
    Put16(s, tag), Put16(s, type), Put32(s, count), Put32(s, value);
}

// Little-endian TIFF: IFD0 (orientation, DateTime, Exif IFD pointer), the Exif IFD
// (DateTimeOriginal), then the date strings.
std::string Tiff(const PhotoExif& exif)
{
    const bool exifIfd = !exif.TakenAt.empty();
    const int count0 = (exif.Orientation ? 1 : 0) + (exif.ChangedAt.empty() ? 0 : 1) + (exifIfd ? 1 : 0);
    // An IFD is a 2-byte count, 12 bytes per entry and a 4-byte next-IFD offset. Orientation plus
    // a taken date gives count0 = 2, ifd0Size = 30, exifAt = 38, exifSize = 18, and the first
    // string at 56.
    const uint32_t ifd0 = 8, ifd0Size = 2 + 12 * count0 + 4;
    const uint32_t exifAt = ifd0 + ifd0Size, exifSize = exifIfd ? 2 + 12 + 4 : 0;
    uint32_t data = exifAt + exifSize;
    std::string s = "II";
    Put16(s, 42), Put32(s, ifd0), Put16(s, uint16_t(count0));
    if (exif.Orientation)
        Entry(s, 0x0112, 3, 1, uint32_t(exif.Orientation));
    uint32_t changedAt = 0, takenAt = 0;
    if (!exif.ChangedAt.empty()) {
        changedAt = data, data += 20;
        Entry(s, 0x0132, 2, 20, changedAt);
    }
    if (exifIfd)
        Entry(s, 0x8769, 4, 1, exifAt);
    Put32(s, 0);
    if (exifIfd) {
        takenAt = data, data += 20;
        Put16(s, 1), Entry(s, 0x9003, 2, 20, takenAt), Put32(s, 0);
    }
    // Each string is cut to 19 characters plus a NUL, the 20 bytes its entry announces. Offsets
    // start at 8 or more, so a zero offset means the string is absent.
    if (changedAt)
        s += exif.ChangedAt.substr(0, 19) + '\0';
    if (takenAt)
        s += exif.TakenAt.substr(0, 19) + '\0';
    return s;
}

}  // namespace

std::string Jpeg(int width, int height, const std::function<uint32_t(int, int)>& colour, const PhotoExif& exif)
{
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            unsigned char* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c);
        }
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The quality is 95 and the sampling is 4:4:4, as the header promises. A failed handle or a
    // failed compression throws.
    if (!handle || tjCompress2(handle, rgb.data(), width, width * 3, height, TJPF_RGB, &out, &size, TJSAMP_444, 95, 0))
        throw std::runtime_error("cannot make a JPEG");
    std::string jpeg(reinterpret_cast<const char*>(out), size);
    tjFree(out);
    tjDestroy(handle);
    if (!exif.Orientation && exif.TakenAt.empty() && exif.ChangedAt.empty())
        return jpeg;
    const std::string block = "Exif" + std::string(2, '\0') + Tiff(exif);
    // The APP1 length is big-endian and counts its own two bytes plus the block, but not the FF E1
    // marker.
    const size_t length = block.size() + 2;
    const std::string app1 = std::string("\xFF\xE1", 2) + char(length >> 8) + char(length) + block;
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

}  // namespace ss::test
