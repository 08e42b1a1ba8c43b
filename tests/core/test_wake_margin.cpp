// The margin must cover the wakes a machine makes late, leave out those no margin could cover,
// stay near nothing where wakes come on time, and forget late wakes once they are old.

#include "core/wake_margin.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ss {
namespace {

// Nanoseconds in a microsecond.
constexpr int64_t kUs = 1'000;

// One machine's pattern of wake lateness, with the range its margin must end up in.
struct Wakes {
    const char* Name;
    int64_t UsualLateNs;
    int LateOnes;  // of every WakeMargin::kWindow wakes
    int64_t LateNs;
    int64_t MinMarginNs, MaxMarginNs;
};

class WakeMarginTest : public ::testing::TestWithParam<Wakes> {};

TEST_P(WakeMarginTest, CoversTheLateWakesItCan)
{
    const Wakes& w = GetParam();
    WakeMargin margin;
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < WakeMargin::kWindow; ++i)
            margin.Woke(int(i % (WakeMargin::kWindow / w.LateOnes)) == 7 ? w.LateNs : w.UsualLateNs);
    EXPECT_GE(margin.Ns(), w.MinMarginNs);
    EXPECT_LE(margin.Ns(), w.MaxMarginNs);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, WakeMarginTest,
    ::testing::Values(Wakes{"OnTime", 60 * kUs, 1, 60 * kUs, 100 * kUs, 120 * kUs},
                      Wakes{"OnceLate", 100 * kUs, 1, 1'200 * kUs, 1'200 * kUs, 1'300 * kUs},
                      Wakes{"StallsPastTheCap", 100 * kUs, 2, 4'000 * kUs, 140 * kUs, 200 * kUs},
                      Wakes{"OneInAHundredLate", 100 * kUs, 6, 1'500 * kUs, 1'500 * kUs, 1'600 * kUs},
                      Wakes{"OftenLate", 100 * kUs, 60, 1'900 * kUs, 1'900 * kUs, WakeMargin::kMaxNs},
                      Wakes{"BusyNowAndThen", 100 * kUs, 6, 60'000 * kUs, 140 * kUs, 200 * kUs},
                      Wakes{"WokeEarly", -300 * kUs, 1, -300 * kUs, WakeMargin::kMinNs, WakeMargin::kMinNs}),
    [](const ::testing::TestParamInfo<Wakes>& info) { return std::string(info.param.Name); });

// The window slides over the last kWindow wakes.
TEST(WakeMargin, ForgetsLateWakesOnceTheyAreOld)
{
    WakeMargin margin;
    for (int i = 0; i < 10; ++i)
        margin.Woke(1'800 * kUs);
    EXPECT_GE(margin.Ns(), 1'800 * kUs);
    // With ten wakes already recorded, kWindow - 10 more fill the window exactly, so the late
    // wakes are still in it.
    for (size_t i = 0; i < WakeMargin::kWindow - 10; ++i)
        margin.Woke(80 * kUs);
    EXPECT_GE(margin.Ns(), 1'800 * kUs) << "the late wakes are still in the window";
    // Ten more wakes push the ten late ones out.
    for (int i = 0; i < 10; ++i)
        margin.Woke(80 * kUs);
    EXPECT_LE(margin.Ns(), 150 * kUs);
}

}  // namespace
}  // namespace ss
