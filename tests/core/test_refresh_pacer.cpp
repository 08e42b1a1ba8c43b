// The refresh pacer on simulated time: a display at 60 Hz, its refresh timer the millisecond
// timer of the event loop, which fires late, and frames from the frame loop or from a
// transition worker. Every refresh must be painted once, on its instant, for a whole minute.

#include "core/refresh_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace ss {
namespace {

constexpr int64_t kMs = 1'000'000;
constexpr double kPeriod = 1e9 / 60;

enum class Source {
    FrameLoop,    // a frame made at every refresh, inside it
    PacedWorker,  // the next frame made once the last one is on screen, 4 ms later
    EagerWorker,  // a frame every 5 ms, shown or not
};

// A screen on simulated time: the frames of `source`, and the refresh timer as the event loop
// runs it: started for whole milliseconds, rounded up, and firing up to 1.5 ms later still.
class Screen {
public:
    explicit Screen(Source source) : source_(source) {}

    std::vector<int64_t> RunFor(int64_t durationNs)
    {
        int64_t now = kOrigin;
        if (source_ == Source::FrameLoop)
            pacer_.StartFrames(now);
        else
            HandOver(now);
        Arm(now);
        while (now < kOrigin + durationNs && (fireAt_ || handOverAt_)) {
            const bool timerFirst = fireAt_ && (!handOverAt_ || *fireAt_ <= *handOverAt_);
            now = timerFirst ? *fireAt_ : *handOverAt_;
            if (timerFirst)
                Refresh(now);
            else
                HandOver(now);
            Arm(now);
        }
        return paints_;
    }

    static constexpr int64_t kOrigin = 123'456'789;  // not on a millisecond

private:
    void Refresh(int64_t now)
    {
        fireAt_.reset();
        armedFor_.reset();
        if (pacer_.BeginRefresh())
            Paint(now);
        if (source_ == Source::FrameLoop)
            pacer_.FrameReady(now + 4 * kMs);
        pacer_.EndRefresh(now + 4 * kMs);
    }

    void HandOver(int64_t now)
    {
        // A paced worker's next frame follows the paint, which may be this one.
        handOverAt_ = source_ == Source::EagerWorker ? std::optional(now + 5 * kMs) : std::nullopt;
        if (pacer_.FrameReady(now))
            Paint(now);
    }

    void Paint(int64_t now)
    {
        paints_.push_back(now);
        if (source_ == Source::PacedWorker)
            handOverAt_ = now + 4 * kMs;
    }

    void Arm(int64_t now)
    {
        const std::optional<int64_t> due = pacer_.Due();
        if (due == armedFor_)
            return;
        armedFor_ = due;
        fireAt_.reset();
        if (due) {
            const int64_t waitMs = (std::max<int64_t>(0, *due - now) + kMs - 1) / kMs;
            fireAt_ = now + waitMs * kMs + int64_t(late_(random_));
        }
    }

    Source source_;
    RefreshPacer pacer_{60};
    std::optional<int64_t> armedFor_, fireAt_, handOverAt_;
    std::vector<int64_t> paints_;
    std::mt19937 random_{7};
    std::uniform_int_distribution<int64_t> late_{50'000, 1'500'000};
};

TEST(RefreshPacerTest, AMinuteOfFramesPaintsEveryRefreshOnceOnItsInstant)
{
    for (const Source source : {Source::FrameLoop, Source::PacedWorker, Source::EagerWorker}) {
        SCOPED_TRACE(int(source));
        const std::vector<int64_t> paints = Screen(source).RunFor(60'000 * kMs);
        ASSERT_NEAR(double(paints.size()), 3600, 1);
        // Each paint lands shortly after an instant of the phase the show started with, the
        // next paint at the next instant, however late the timer fired for the one before.
        int64_t refresh = -1;
        for (size_t k = 0; k < paints.size(); ++k) {
            const double sinceOrigin = double(paints[k] - Screen::kOrigin);
            const auto instant = int64_t(std::floor(sinceOrigin / kPeriod + 1e-9));
            ASSERT_LT(sinceOrigin - double(instant) * kPeriod, 2.6 * kMs) << "paint " << k;
            if (k > 0) {
                ASSERT_EQ(instant, refresh + 1) << "paint " << k;
            }
            refresh = instant;
        }
    }
}

TEST(RefreshPacerTest, ALoneFrameIsPaintedAtOnceAndTheNextOneAPeriodAfterIt)
{
    RefreshPacer pacer(50);  // 20 ms
    EXPECT_TRUE(pacer.FrameReady(1000 * kMs));
    EXPECT_FALSE(pacer.Due());
    // 5 ms later: it waits for the refresh after the lone frame.
    EXPECT_FALSE(pacer.FrameReady(1005 * kMs));
    EXPECT_TRUE(pacer.FrameWaiting());
    EXPECT_EQ(pacer.Due(), 1020 * kMs);
    EXPECT_TRUE(pacer.BeginRefresh());
    pacer.EndRefresh(1021 * kMs);
    EXPECT_FALSE(pacer.Due());
    EXPECT_FALSE(pacer.FrameWaiting());
    // Within a period of that refresh the phase holds; a period later the screen is still.
    EXPECT_FALSE(pacer.FrameReady(1039 * kMs));
    EXPECT_EQ(pacer.Due(), 1040 * kMs);
    EXPECT_TRUE(pacer.BeginRefresh());
    pacer.EndRefresh(1040 * kMs);
    EXPECT_TRUE(pacer.FrameReady(1061 * kMs));
}

TEST(RefreshPacerTest, AFrameAfterTheFrameLoopStoppedTakesTheRefreshTheLoopGaveUp)
{
    RefreshPacer pacer(50);
    pacer.StartFrames(0);
    EXPECT_EQ(pacer.Due(), 20 * kMs);
    EXPECT_FALSE(pacer.BeginRefresh());
    EXPECT_FALSE(pacer.FrameReady(21 * kMs));
    pacer.EndRefresh(22 * kMs);
    EXPECT_EQ(pacer.Due(), 40 * kMs);
    EXPECT_TRUE(pacer.BeginRefresh());
    pacer.EndRefresh(41 * kMs);
    EXPECT_EQ(pacer.Due(), 60 * kMs);
    // Stopped before 60 ms: the timer goes off, and a frame at 55 ms is due at 60, not 80.
    pacer.StopFrames();
    EXPECT_FALSE(pacer.Due());
    EXPECT_FALSE(pacer.FrameReady(55 * kMs));
    EXPECT_EQ(pacer.Due(), 60 * kMs);
}

}  // namespace
}  // namespace ss
