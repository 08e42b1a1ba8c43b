#include "core/large_buffer.h"

#include <cstdlib>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace ss {

namespace {

constexpr size_t kAlignment = 64;

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr size_t kHugePage = size_t(2) << 20;

// Whole huge pages, unless that wastes more than an eighth: the tail then takes small pages.
size_t MappedLength(size_t bytes)
{
    static const size_t smallPage = size_t(sysconf(_SC_PAGESIZE));
    const size_t huge = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    return huge - bytes <= bytes / 8 ? huge : (bytes + smallPage - 1) / smallPage * smallPage;
}

// Mapped with a huge page to spare, so that an aligned start can be cut out of it.
uint8_t* MapHugePages(size_t length)
{
    void* mapping = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<uint8_t*>(mapping);
    auto* aligned = reinterpret_cast<uint8_t*>((uintptr_t(start) + kHugePage - 1) & ~uintptr_t(kHugePage - 1));
    if (aligned > start)
        munmap(start, size_t(aligned - start));
    if (start + kHugePage > aligned)
        munmap(aligned + length, size_t(start + kHugePage - aligned));
    madvise(aligned, length, MADV_HUGEPAGE);  // only a hint: the system may decline
    return aligned;
}
#endif

}  // namespace

LargeBuffer::LargeBuffer(size_t bytes) : size_(bytes)
{
    if (bytes == 0)
        return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kHugePage) {
        mapped_ = MappedLength(bytes);
        data_ = MapHugePages(mapped_);
        block_ = data_;
        return;
    }
#endif
    // calloc knows when the system's pages come zeroed already and then skips clearing them.
    block_ = std::calloc(1, bytes + kAlignment);
    if (!block_)
        throw std::bad_alloc();
    data_ = reinterpret_cast<uint8_t*>((uintptr_t(block_) + kAlignment - 1) & ~uintptr_t(kAlignment - 1));
}

LargeBuffer::~LargeBuffer()
{
    Free();
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      block_(std::exchange(other.block_, nullptr)),
      mapped_(std::exchange(other.mapped_, 0))
{}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept
{
    if (this != &other) {
        Free();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        block_ = std::exchange(other.block_, nullptr);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

void LargeBuffer::Free()
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (mapped_ != 0) {
        munmap(block_, mapped_);
        return;
    }
#endif
    std::free(block_);
}

}  // namespace ss
