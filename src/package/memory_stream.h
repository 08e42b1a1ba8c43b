#pragma once

#include <cstddef>
#include <string>

namespace ss {

// Bytes in memory with a read position, handed to decoders and players that take a stream.
struct MemoryStream {
    std::string Bytes;
    size_t Position = 0;
};

}  // namespace ss
