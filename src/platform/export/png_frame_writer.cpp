/*
 * Encodes a Bitmap32 into PNG bytes in memory with libpng, and writes bytes to a file in one call.
 * PngWriteQueue uses the two separately, encoding on workers and writing on the thread that adds
 * frames; WritePngFrame does both in turn.
 */
#include "platform/export/png_frame_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace ss {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    // libpng's write callback: appends each chunk to the string given as the io pointer.
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A string has nothing to flush.
void NoFlush(png_structp)
{}

// Holds the setjmp of libpng's error handling; only plain data lives in this frame.
bool WriteImage(png_structp png, png_infop info, std::string* out, int width, int height, png_bytep* rows)
{
    // libpng returns here through longjmp on an error; the frame then reports failure.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, AppendToString, NoFlush);
    // Frames are many and large: fast compression matters more than the last few percent.
    png_set_compression_level(png, 1);
    // Only the SUB filter is tried, the cheapest one that still helps on screen pictures.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    // 8-bit RGB without interlacing; no time or text chunks are set.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Pixels are 0xAARRGGBB words, that is B, G, R, A bytes in memory on little-endian machines.
    png_set_bgr(png);
    // The input has four bytes per pixel; the filler setting drops the fourth, the alpha byte.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool EncodePngFrame(const Bitmap32& frame, std::string& png)
{
    png.clear();
    std::vector<png_bytep> rows(size_t(frame.Height()));
    for (int y = 0; y < frame.Height(); ++y)
        rows[size_t(y)] = reinterpret_cast<png_bytep>(const_cast<Color32*>(frame.ScanLine(y)));

    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    const bool written = info && WriteImage(writer, info, &png, frame.Width(), frame.Height(), rows.data());
    // Destroys whatever was created, whether or not writing succeeded.
    png_destroy_write_struct(&writer, info ? &info : nullptr);
    return written;
}

bool WriteFrameFile(const std::string& bytes, const std::string& path, std::string& error)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    // The flush is checked too, so an error in the buffered part of the write is reported.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WritePngFrame(const Bitmap32& frame, const std::string& path, std::string& error)
{
    std::string png;
    if (!EncodePngFrame(frame, png)) {
        error = "cannot write " + path;
        return false;
    }
    return WriteFrameFile(png, path, error);
}

}  // namespace ss
