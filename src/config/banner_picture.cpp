#include "config/banner_picture.h"

#include "core/debug_log.h"
#include "package/extraction.h"
#include "package/file_io.h"
#include "package/package.h"
#include "render/decode/decode_bmp.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace ss {
namespace {

constexpr int64_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// Headers and colour table together; more is no picture we need to read in part.
constexpr int64_t kMaxPixelOffset = 1 << 20;

uint32_t U32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

void PutU32(std::string& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = char(v >> (8 * i));
}

// An uncompressed Windows BMP keeps every row at a place of its own, so the middle `rows` rows can
// be read alone, and of pixels of whole bytes the middle `columns` columns too: behind the
// original headers and colour table, with the size changed, they make a BMP the decoder reads as it
// would the whole. Nothing for other BMPs (compressed rows, OS/2 headers) and for data that ends
// short; the caller then reads the whole file.
std::optional<std::string> MiddlePartBmp(InputFile& file, int64_t start, int64_t length, int columns, int rows)
{
    if (length < kFileHeaderSize + kInfoHeaderSize)
        return std::nullopt;
    std::string head(size_t(kFileHeaderSize + kInfoHeaderSize), '\0');
    file.Seek(start);
    file.Read(head.data(), head.size());
    const int64_t pixelOffset = U32(head, 10);
    const uint32_t headerSize = U32(head, 14);
    const auto width = int64_t(int32_t(U32(head, 18)));
    const auto height = int64_t(int32_t(U32(head, 22)));
    const uint32_t bitCount = U32(head, 28) & 0xFFFF;
    const uint32_t compression = U32(head, 30);
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;  // RGB, bit fields
    if (head[0] != 'B' || head[1] != 'M' || headerSize < kInfoHeaderSize || !uncompressed || width <= 0 ||
        height == 0 || bitCount == 0 || bitCount > 32 || pixelOffset < kFileHeaderSize + headerSize ||
        pixelOffset > kMaxPixelOffset)
        return std::nullopt;

    const int64_t stride = (width * bitCount + 31) / 32 * 4;
    const bool topDown = height < 0;
    const int64_t allRows = topDown ? -height : height;
    const int64_t band = std::min<int64_t>(rows, allRows);
    const int64_t firstShown = (allRows - band) / 2;
    const int64_t firstStored = topDown ? firstShown : allRows - firstShown - band;
    if (pixelOffset + (firstStored + band) * stride > length)
        return std::nullopt;
    std::string pixels(size_t(band * stride), '\0');
    file.Seek(start + pixelOffset + firstStored * stride);
    file.Read(pixels.data(), pixels.size());

    const bool wholeBytes = bitCount % 8 == 0;
    const int64_t kept = wholeBytes ? std::min<int64_t>(columns, width) : width;
    const int64_t keptStride = (kept * bitCount + 31) / 32 * 4;
    const int64_t firstByte = (width - kept) / 2 * (bitCount / 8);
    std::string bmp(size_t(pixelOffset), '\0');
    file.Seek(start);
    file.Read(bmp.data(), bmp.size());
    for (int64_t row = 0; row < band; ++row) {
        bmp.append(pixels, size_t(row * stride + firstByte), size_t(kept * bitCount / 8));
        bmp.resize(size_t(pixelOffset + (row + 1) * keptStride), '\0');
    }
    PutU32(bmp, 2, uint32_t(bmp.size()));
    PutU32(bmp, 18, uint32_t(kept));
    PutU32(bmp, 22, uint32_t(int32_t(topDown ? -band : band)));
    PutU32(bmp, 34, uint32_t(band * keptStride));
    return bmp;
}

std::string WholeBmp(const PackageLocation& where, int64_t start, int64_t length)
{
    if (length > kMaxBannerBytes)
        throw std::runtime_error("section of " + std::to_string(length) + " bytes not read");
    MemoryStream stream;
    ExtractToStream(stream, where.Path, false, length, 0, start);
    return stream.Bytes.substr(stream.Position);
}

}  // namespace

Bitmap32 LoadBannerPicture(const std::string& packagePath, int width, int height)
{
    try {
        const PackageLocation where = LocatePackage(packagePath);
        const int64_t length = where.Header.BannerLength;
        if (length <= 0)
            return {};
        const int64_t start = where.SectionStart(Section::BannerImage);
        InputFile file(where.Path);
        std::optional<std::string> bmp = MiddlePartBmp(file, start, length, width, height);
        if (!bmp)
            bmp = WholeBmp(where, start, length);
        DecodeResult picture = DecodeBmp({reinterpret_cast<const uint8_t*>(bmp->data()), bmp->size()});
        if (!picture) {
            DebugLog("Banner: " + picture.Error());
            return {};
        }
        return CentrePart(picture->Picture, width, height);
    } catch (const std::exception& e) {
        DebugLog(std::string("Banner: ") + e.what());
        return {};
    }
}

Bitmap32 CentrePart(const Bitmap32& picture, int width, int height)
{
    const int w = std::clamp(width, 0, picture.Width());
    const int h = std::clamp(height, 0, picture.Height());
    Bitmap32 part(w, h);
    const int left = (picture.Width() - w) / 2;
    const int top = (picture.Height() - h) / 2;
    for (int y = 0; y < h; ++y)
        std::copy_n(picture.ScanLine(top + y) + left, w, part.ScanLine(y));
    return part;
}

}  // namespace ss
