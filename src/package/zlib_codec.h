#pragma once
// Blobs are single zlib (RFC 1950) streams whose unpacked length is known in advance.

#include "package/file_io.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace ss {

// One zlib stream of `data`. Throws std::runtime_error if zlib fails.
std::string ZlibCompress(const std::string& data);

// Unpacks the zlib stream of storedSize bytes at the file's current position, piece by piece, so
// that neither the stored nor the unpacked data has to be in memory as a whole.
class ZlibReader {
public:
    ZlibReader(InputFile& file, int64_t storedSize);
    ~ZlibReader();
    ZlibReader(const ZlibReader&) = delete;
    ZlibReader& operator=(const ZlibReader&) = delete;

    // Unpacks up to n bytes into dst. Fewer only once the stream has ended, is corrupt or its stored
    // bytes have run out; from then on 0. Never throws.
    size_t Read(char* dst, size_t n);

private:
    InputFile& file_;
    int64_t storedLeft_;
    std::vector<char> input_;
    z_stream z_{};
    bool started_ = false;
    bool ended_ = false;
};

// Deflate cannot expand data more than 1032-fold (a 258-byte match coded in two bits), which bounds
// what storedSize bytes can unpack to, whatever a record announces.
constexpr int64_t kMaxZlibExpansion = 1032;

}  // namespace ss
