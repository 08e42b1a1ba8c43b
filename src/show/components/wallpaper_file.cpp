/*
 * Builds the bytes of a 24-bit BMP from a 32-bit picture and picks which of two fixed file names
 * in a folder to write next. EncodeBmp24 fills a 14-byte file header and a 40-byte info header in
 * little-endian order, then writes each row bottom-up with every pixel scaled by its alpha over
 * black. NextWallpaperFile and OtherWallpaperFile alternate between the two names, so one write
 * never replaces the file written before it.
 */
#include "show/components/wallpaper_file.h"

#include <system_error>

namespace ss {

namespace {

constexpr char kFirstName[] = "Screen Saver Wallpaper.bmp";
constexpr char kSecondName[] = "Screen Saver Wallpaper 2.bmp";
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

void Put16(std::string& out, size_t at, uint16_t v)
{
    out[at] = char(v & 0xFF);
    out[at + 1] = char(v >> 8);
}

void Put32(std::string& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string EncodeBmp24(const Bitmap32& picture)
{
    const int w = picture.Width(), h = picture.Height();
    // Each BMP row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to
    // 16.
    const size_t rowBytes = (size_t(w) * 3 + 3) & ~size_t(3);
    const size_t pixelBytes = rowBytes * size_t(h);
    const size_t offset = kFileHeaderSize + kInfoHeaderSize;
    std::string out(offset + pixelBytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, uint32_t(offset + pixelBytes));
    Put32(out, 10, uint32_t(offset));
    Put32(out, 14, uint32_t(kInfoHeaderSize));
    Put32(out, 18, uint32_t(w));
    Put32(out, 22, uint32_t(h));  // positive: rows from the bottom
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 34, uint32_t(pixelBytes));
    Put32(out, 38, 2835);  // 72 dpi
    Put32(out, 42, 2835);
    for (int y = 0; y < h; ++y) {
        // Picture row y goes to file row h-1-y, because a positive height in the header means the
        // file stores its rows from the bottom.
        char* row = out.data() + offset + rowBytes * size_t(h - 1 - y);
        const Color32* src = picture.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            // Over black: each channel scaled by the alpha.
            const Color32 c = src[x];
            const unsigned a = AlphaOf(c);
            // Bytes are stored blue, green, red; the +127 rounds to nearest, so blue 200 at alpha
            // 128 gives (25600+127)/255 = 100.
            row[3 * x] = char((BlueOf(c) * a + 127) / 255);
            row[3 * x + 1] = char((GreenOf(c) * a + 127) / 255);
            row[3 * x + 2] = char((RedOf(c) * a + 127) / 255);
        }
    }
    return out;
}

std::filesystem::path NextWallpaperFile(const std::filesystem::path& folder)
{
    const std::filesystem::path first = folder / kFirstName, second = folder / kSecondName;
    std::error_code e1, e2;
    const auto t1 = std::filesystem::last_write_time(first, e1);
    const auto t2 = std::filesystem::last_write_time(second, e2);
    // A name whose time cannot be read is taken first; with both readable, the older one is
    // overwritten, and equal times pick the first.
    if (e1)
        return first;
    if (e2)
        return second;
    return t2 < t1 ? second : first;
}

std::filesystem::path OtherWallpaperFile(const std::filesystem::path& written)
{
    const std::filesystem::path folder = written.parent_path();
    // Any file name other than the first maps to the first.
    return written.filename() == kFirstName ? folder / kSecondName : folder / kFirstName;
}

}  // namespace ss
