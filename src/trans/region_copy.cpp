#include "trans/region_copy.h"

#include <algorithm>
#include <cstring>

namespace ss {

void CopyClipped(const Bitmap32& src, Bitmap32& dst, const Region& region)
{
    const int width = std::min(src.Width(), dst.Width());
    const int height = std::min(src.Height(), dst.Height());
    if (width <= 0 || height <= 0)
        return;
    for (const Span& s : region.Spans()) {
        if (s.Y < 0 || s.Y >= height)
            continue;
        const int x0 = std::max(s.X0, 0);
        const int x1 = std::min(s.X1, width);
        if (x0 < x1)
            std::memcpy(dst.ScanLine(s.Y) + x0, src.ScanLine(s.Y) + x0, size_t(x1 - x0) * sizeof(Color32));
    }
}

} // namespace ss
