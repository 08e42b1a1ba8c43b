#pragma once
// Copies embedded data out of the package (or any file) into a temporary file, a memory stream or
// a buffer, unpacking it on the way when it is a zlib stream.
//
// None of them reports errors: a missing source, a short read, a corrupt stream or an
// uncreatable target leave a missing, empty or short result, and the decoder that reads it fails
// instead. Sizes are clamped to what the source really holds before anything is allocated, and data
// is copied and unpacked in pieces, so memory never grows with what a record merely announces.
//
// All stop early, with nothing appended to the stream, an empty buffer and a short file, once
// `stop` is requested: it is checked before every piece of at most kCopyBufferSize bytes.

#include "core/large_buffer.h"
#include "package/memory_stream.h"
#include "render/decode/decode_limits.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>

namespace ss {

// Copies and unpacking go through pieces of at most this size, whatever the item's size.
constexpr size_t kCopyBufferSize = 524288;

// Creates or replaces target with the data at `offset` of source: the zlib stream of storedSize bytes
// unpacked to at most unpackedSize bytes when compressed, otherwise unpackedSize bytes as they are
// (0 = everything from offset to the end of the source). The target is replaced even when the
// extraction fails, so it never keeps data of an earlier item.
void ExtractToFile(const std::string& source, const std::string& target, bool compressed, int64_t unpackedSize,
                   int64_t storedSize, int64_t offset, std::stop_token stop = {});

// The same data appended to stream; its position is left at the first appended byte. Data of more
// than maxBytes (unpackedSize when compressed, otherwise what the source holds of it) is not read at
// all: the stream is meant for a picture decoder, which could not use more. The stream grows once,
// to the size the data can really have, and the data is unpacked straight into it.
void ExtractToStream(MemoryStream& stream, const std::string& source, bool compressed, int64_t unpackedSize,
                     int64_t storedSize, int64_t offset, std::stop_token stop = {},
                     int64_t maxBytes = kMaxPictureFileBytes);

// The same data in a buffer of its own: for the megabytes of a photo such a buffer is much
// quicker to fill than a stream (core/large_buffer.h). Empty where ExtractToStream would append
// nothing.
struct ExtractedBytes {
    LargeBuffer Buffer;
    size_t Size = 0;  // the data, at the start of Buffer
    std::span<const uint8_t> View() const { return {Buffer.Data(), Size}; }
};
ExtractedBytes ExtractBytes(const std::string& source, bool compressed, int64_t unpackedSize, int64_t storedSize,
                            int64_t offset, std::stop_token stop = {}, int64_t maxBytes = kMaxPictureFileBytes);

}  // namespace ss
