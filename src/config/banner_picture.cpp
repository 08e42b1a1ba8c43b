#include "config/banner_picture.h"

#include "core/debug_log.h"
#include "package/extraction.h"
#include "package/package.h"
#include "render/decode/decode_bmp.h"

#include <algorithm>
#include <exception>

namespace ss {

Bitmap32 LoadBannerPicture(const std::string& packagePath)
{
    try {
        const PackageLocation where = LocatePackage(packagePath);
        const int64_t length = where.Header.BannerLength;
        if (length <= 0)
            return {};
        if (length > kMaxBannerBytes) {
            DebugLog("Banner: section of " + std::to_string(length) + " bytes not read");
            return {};
        }
        MemoryStream bmp;
        ExtractToStream(bmp, where.Path, false, length, 0, where.SectionStart(Section::BannerImage));
        const auto* data = reinterpret_cast<const uint8_t*>(bmp.Bytes.data()) + bmp.Position;
        DecodeResult picture = DecodeBmp({data, bmp.Bytes.size() - bmp.Position});
        if (!picture) {
            DebugLog("Banner: " + picture.Error());
            return {};
        }
        return std::move(picture->Picture);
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

} // namespace ss
