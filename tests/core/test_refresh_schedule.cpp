// The refresh schedule keeps the display's exact rate with a millisecond timer: no drift, no
// repeated or dropped refresh over a minute, and a late frame keeps the phase.

#include "core/refresh_schedule.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ss {
namespace {

constexpr int64_t kMs = 1'000'000;

// A millisecond timer fires at the first whole millisecond not before the instant asked for.
int64_t TimerFires(int64_t instantNs)
{
    return (instantNs + kMs - 1) / kMs * kMs;
}

TEST(RefreshScheduleTest, AMinuteOfFramesOnAMillisecondTimerHitsEveryRefreshOnce)
{
    for (const double hz : {60.0, 59.94, 60000.0 / 1001.0, 144.0}) {
        SCOPED_TRACE(hz);
        RefreshSchedule schedule(hz);
        const double period = 1e9 / hz;
        const int64_t origin = 123'456'789;  // not on a millisecond
        schedule.Restart(origin);
        int64_t fired = origin;
        const int frames = int(std::lround(60 * hz));
        for (int k = 1; k <= frames; ++k) {
            const int64_t due = schedule.Next(fired + 3 * kMs);  // the frame took 3 ms
            const double exact = double(origin) + k * period;
            ASSERT_NEAR(double(due), exact, 1.0) << "frame " << k;
            const int64_t next = TimerFires(due);
            // One frame per refresh: each frame lands after its own instant and before the next.
            ASSERT_GE(next, due);
            ASSERT_LT(double(next), exact + period);
            fired = next;
        }
        EXPECT_NEAR(double(fired - origin), frames * period, 1.0 * kMs);
    }
}

TEST(RefreshScheduleTest, ALateFrameGivesUpTheRefreshesItMissedAndKeepsThePhase)
{
    RefreshSchedule schedule(50);  // 20 ms
    schedule.Restart(0);
    EXPECT_EQ(schedule.Next(5 * kMs), 20 * kMs);
    // Shown at 25 ms, less than a period late: the next instant is still the one after it.
    EXPECT_EQ(schedule.Next(25 * kMs), 40 * kMs);
    // Shown at 95 ms, in the slot of 80 ms: 60 and 80 are gone, 100 stays on the old phase.
    EXPECT_EQ(schedule.Next(95 * kMs), 100 * kMs);
    EXPECT_EQ(schedule.Next(101 * kMs), 120 * kMs);
}

TEST(RefreshScheduleTest, ScreensWithoutARateOrAnOddOneGetASanePeriod)
{
    EXPECT_DOUBLE_EQ(RefreshSchedule(0).PeriodNs(), 1e9 / 60);
    EXPECT_DOUBLE_EQ(RefreshSchedule(-5).PeriodNs(), 1e9 / 60);
    EXPECT_DOUBLE_EQ(RefreshSchedule(1000).PeriodNs(), 4e6);
    EXPECT_DOUBLE_EQ(RefreshSchedule(1).PeriodNs(), 100e6);
}

}  // namespace
}  // namespace ss
