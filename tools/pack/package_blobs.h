#pragma once
// Where each blob of a package lies and how to get its unpacked bytes back.

#include "package/package.h"

#include <cstdint>
#include <string>

namespace ss {

struct BlobPlace {
    std::string What;  // "item 3", for messages
    int64_t Offset = 0;
    int64_t UnpackedSize = 0;
    int64_t StoredSize = 0;  // 0 = stored as is
};

template <class R>
BlobPlace RecordPlace(const R& r, int64_t base, const std::string& what)
{
    return {what, base + r.DataOffset, r.UnpackedSize, r.StoredSize};
}

// The picture and code sections by their manifest names: flash, preview, banner, exitbanner, logo,
// background. Throws UsageError for another name, std::runtime_error for a section the package lacks.
BlobPlace SectionPlace(const Package& p, const std::string& name);
// Throws std::runtime_error when there is no entry of that name.
BlobPlace NamedPlace(const Package& p, const std::string& name);

// The unpacked bytes, which may be fewer than announced (the caller decides whether that matters).
// Unlike the player, the tool takes blobs of any size, videos included.
std::string ExtractBlob(const std::string& path, const BlobPlace& place);

}  // namespace ss
