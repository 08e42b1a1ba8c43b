#pragma once
// Blobs are single zlib (RFC 1950) streams whose unpacked length is known in advance.

#include <cstdint>
#include <string>
#include <string_view>

namespace ss {

// One zlib stream of `data`. Throws std::runtime_error if zlib fails.
std::string ZlibCompress(const std::string& data);

// Inflates one zlib stream into at most `unpackedSize` bytes. Never throws: a stream that ends early,
// is cut off or is corrupt yields the bytes produced before that. Memory grows with the output, not
// with the announced size, so a lying header cannot make it allocate more than the stream expands to.
std::string ZlibInflate(std::string_view stored, int64_t unpackedSize);

} // namespace ss
