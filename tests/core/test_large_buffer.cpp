#include "core/large_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ss {
namespace {

// Every size comes zeroed, aligned for vector loads and writable to its last byte, whichever
// storage it gets: calloc's, whole huge pages, or huge pages with a tail of small ones.
TEST(LargeBuffer, ComesZeroedAlignedAndWholeAtEverySize)
{
    constexpr size_t kHuge = size_t(2) << 20;
    for (const size_t bytes : {size_t(1), size_t(100000), kHuge, kHuge + 1, 2 * kHuge - 1, size_t(1920 * 1080 * 4)}) {
        SCOPED_TRACE(bytes);
        for (int round = 0; round < 3; ++round) {  // a few rounds: an allocator reuses only the later ones
            LargeBuffer buffer(bytes);
            ASSERT_EQ(buffer.Size(), bytes);
            EXPECT_EQ(uintptr_t(buffer.Data()) % 64, 0u);
            EXPECT_EQ(std::count(buffer.Data(), buffer.Data() + bytes, 0), std::ptrdiff_t(bytes));
            std::fill_n(buffer.Data(), bytes, uint8_t(0xA5));
        }
    }
}

TEST(LargeBuffer, MovesHandOverTheMemory)
{
    LargeBuffer a(size_t(5) << 20);
    a.Data()[7] = 42;
    const uint8_t* memory = a.Data();
    LargeBuffer b(std::move(a));
    EXPECT_EQ(b.Data(), memory);
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_EQ(a.Size(), 0u);
    LargeBuffer c(10);
    c = std::move(b);
    EXPECT_EQ(c.Data()[7], 42);
    EXPECT_EQ(c.Size(), size_t(5) << 20);
}

}  // namespace
}  // namespace ss
