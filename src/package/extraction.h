#pragma once
// Copies embedded data out of the package (or any file) into a temporary file or a memory stream,
// unpacking it on the way when it is a zlib stream.
//
// Neither operation reports errors: a missing source, a short read, a corrupt stream or an
// uncreatable target leave a missing, empty or short result, and the decoder that reads it fails
// instead. Sizes are clamped to what the source really holds before anything is allocated.

#include "package/memory_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ss {

// Uncompressed copies go through one buffer of at most this size, whatever the item's size.
constexpr size_t kCopyBufferSize = 524288;

// Creates or replaces target with the data at `offset` of source: the zlib stream of storedSize bytes
// unpacked to at most unpackedSize bytes when compressed, otherwise unpackedSize bytes as they are
// (0 = everything from offset to the end of the source). The target is replaced even when the
// extraction fails, so it never keeps data of an earlier item.
void ExtractToFile(const std::string& source, const std::string& target, bool compressed, int64_t unpackedSize,
                   int64_t storedSize, int64_t offset);

// The same data appended to stream; its position is left at the first appended byte.
void ExtractToStream(MemoryStream& stream, const std::string& source, bool compressed, int64_t unpackedSize,
                     int64_t storedSize, int64_t offset);

} // namespace ss
