#pragma once
// Zeroed memory for the megabytes of a picture or of the file it comes from. A block of a huge
// page or more is a private mapping of its own, aligned to huge pages and mostly rounded up to
// them, which the system is asked to back with them: its first writes then fault a few times
// instead of thousands, which on some machines costs more than the work done in it. Smaller
// blocks come from calloc. Either way the memory is aligned for vector loads.

#include <cstddef>
#include <cstdint>

namespace ss {

class LargeBuffer {
public:
    LargeBuffer() = default;
    // `bytes` zeroed bytes; std::bad_alloc when the system has no memory for them.
    explicit LargeBuffer(size_t bytes);
    ~LargeBuffer();
    LargeBuffer(LargeBuffer&& other) noexcept;
    LargeBuffer& operator=(LargeBuffer&& other) noexcept;
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    void Free();

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    void* block_ = nullptr;  // calloc's block, or the mapping
    size_t mapped_ = 0;      // the mapping's length; 0 for a calloc block
};

}  // namespace ss
