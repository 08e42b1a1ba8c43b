/*
 * Builds small image files in memory for tests: 24-bit BMP headers, RGBA PNGs compressed with
 * zlib, and indexed GIFs, looping if asked, from giflib's encoder writing into a std::string. BMP
 * fields are written little-endian and PNG fields big-endian. Failures in zlib or giflib are
 * thrown as std::runtime_error.
 */
#include "common/test_pictures.h"

#include <gif_lib.h>
#include <zlib.h>

#include <stdexcept>

namespace ss::test {

void PutLe(std::string& s, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s += char(v >> (8 * i));
}

std::string BmpHeader(int width, int height)
{
    // Each BMP row is padded to a multiple of four bytes: width 5 needs 15 bytes and is stored as
    // 16.
    const int stride = (width * 3 + 3) & ~3;
    const uint32_t dataSize = uint32_t(stride * height);
    std::string bmp = "BM";
    // File size, reserved, a pixel offset of 54 (the 14-byte file header plus the 40-byte info
    // header), then the info header's size.
    PutLe(bmp, 54 + dataSize, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 54, 4);
    PutLe(bmp, 40, 4);
    PutLe(bmp, uint32_t(width), 4);
    // A positive height stores the rows bottom-up. Then come one plane, 24 bits, no compression,
    // the data size, 2835 pixels per metre (about 72 dpi) and zero palette counts.
    PutLe(bmp, uint32_t(height), 4);
    PutLe(bmp, 1, 2);
    PutLe(bmp, 24, 2);
    PutLe(bmp, 0, 4);
    PutLe(bmp, dataSize, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 0, 4);
    return bmp;
}

namespace {

void PutBe(std::string& s, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        s += char(v >> (8 * i));
}

void PngChunk(std::string& png, const char* type, const std::string& data)
{
    PutBe(png, uint32_t(data.size()));
    // The CRC covers the chunk type and its data but not the length, as PNG requires.
    const std::string body = type + data;
    png += body;
    PutBe(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

}  // namespace

std::string Png(int width, int height, const std::vector<uint32_t>& argb)
{
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // Each scanline begins with its filter type byte.
        raw += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t p = argb[size_t(y) * size_t(width) + size_t(x)];
            // Pixels come in as ARGB words, and PNG wants the bytes R, G, B, A.
            raw += {char(p >> 16), char(p >> 8), char(p), char(p >> 24)};
        }
    }
    // compressBound gives the worst-case size, and compress writes the actual size back into
    // packedSize.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 uLong(raw.size())) != Z_OK)
        throw std::runtime_error("zlib");
    packed.resize(packedSize);
    std::string header;
    PutBe(header, uint32_t(width));
    PutBe(header, uint32_t(height));
    header += {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter, not interlaced
    std::string png = "\x89PNG\r\n\x1a\n";
    PngChunk(png, "IHDR", header);
    PngChunk(png, "IDAT", packed);
    PngChunk(png, "IEND", "");
    return png;
}

std::string SolidBmp(int width, int height, uint32_t rgb)
{
    return Bmp(width, height, [rgb](int, int) { return rgb; });
}

namespace {

int WriteToString(GifFileType* gif, const GifByteType* bytes, int length)
{
    // giflib passes each encoded block here, and UserData is the string given to EGifOpen.
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(length));
    return length;
}

void Check(int result, const char* what)
{
    if (result != GIF_OK)
        throw std::runtime_error(std::string("GIF writer: ") + what);
}

}  // namespace

std::string Gif(int width, int height, const std::vector<uint32_t>& palette, const std::vector<GifFrameSpec>& frames,
                bool loops)
{
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToString, &error);
    if (!gif)
        throw std::runtime_error("GIF writer: open");
    // A GIF colour table has a power-of-two size of at least 2, so a 5-colour palette gets 8
    // entries. The extra entries stay as GifMakeMapObject made them.
    int size = 2;
    while (size < int(palette.size()))
        size *= 2;
    ColorMapObject* map = GifMakeMapObject(size, nullptr);
    for (size_t i = 0; i < palette.size(); ++i)
        map->Colors[i] = {GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};
    // Selects the GIF89a header, which the extension blocks need.
    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, width, height, 8, 0, map), "screen");
    if (loops) {
        // The NETSCAPE2.0 application block: sub-block 1, then a little-endian loop count of 0,
        // which means repeat forever.
        Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop");
        Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), "loop");
        const GifByteType count[] = {1, 0, 0};
        Check(EGifPutExtensionBlock(gif, 3, count), "loop");
        Check(EGifPutExtensionTrailer(gif), "loop");
    }
    for (const GifFrameSpec& f : frames) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = f.Disposal;
        gcb.DelayTime = f.DelayCs;
        // A negative TransparentIndex means the frame has no transparent colour.
        gcb.TransparentColor = f.TransparentIndex < 0 ? NO_TRANSPARENT_COLOR : f.TransparentIndex;
        GifByteType block[4];
        const size_t length = EGifGCBToExtension(&gcb, block);
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), block), "control");
        // Frames are not interlaced and use the global colour table.
        Check(EGifPutImageDesc(gif, f.Left, f.Top, f.Width, f.Height, false, nullptr), "frame");
        std::vector<GifPixelType> row(size_t(f.Width));
        for (int y = 0; y < f.Height; ++y) {
            for (int x = 0; x < f.Width; ++x)
                row[size_t(x)] = f.Indices[size_t(y * f.Width + x)];
            Check(EGifPutLine(gif, row.data(), f.Width), "row");
        }
    }
    GifFreeMapObject(map);
    // EGifCloseFile writes the GIF trailer and frees the writer.
    EGifCloseFile(gif, &error);
    return out;
}

}  // namespace ss::test
