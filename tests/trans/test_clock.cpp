/*
 * Checks the clocks and the queue invoker: a virtual clock whose sleeps end only when the test
 * advances its time, an invoker whose cross-thread call waits until the main thread runs it, and
 * the system clock against real time.
 */
#include "core/clock.h"
#include "core/queue_invoker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ss {
namespace {

TEST(VirtualClock, SleepEndsOnlyWhenTimeReachesTheWakeUp)
{
    // Starting 16 ms below the 32-bit wrap, a 30 ms sleep wakes at 14.
    VirtualClock clock(0xFFFFFFF0u);  // the sleep crosses the wrap of the counter
    std::atomic<int> stage = 0;
    clock.WorkerStarted();
    std::thread worker([&] {
        clock.Sleep(30);
        stage = 1;
        clock.Sleep(5);
        stage = 2;
        clock.WorkerFinished();
    });
    // Returns once the worker is blocked in its sleep.
    clock.WaitUntilIdle();
    uint32_t wake = 0;
    ASSERT_TRUE(clock.NextWake(wake));
    EXPECT_EQ(wake, 0xFFFFFFF0u + 30);
    clock.Advance(29);
    clock.WaitUntilIdle();
    // One millisecond short of the wake-up, the worker must still be asleep.
    EXPECT_EQ(stage, 0);
    clock.Advance(1);
    clock.WaitUntilIdle();
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(clock.MsClock(), 14u);
    // Passes the 5 ms wake-up with room to spare.
    clock.Advance(100);
    clock.WaitUntilIdle();
    EXPECT_EQ(stage, 2);
    // No sleeper remains once the worker has finished.
    EXPECT_FALSE(clock.NextWake(wake));
    worker.join();
}

TEST(QueueInvoker, WorkerWaitsUntilTheMainThreadRanTheCall)
{
    VirtualClock clock;
    QueueInvoker invoker(clock);
    std::atomic<bool> returned = false;
    int ranOn = 0;
    clock.WorkerStarted();
    std::thread worker([&] {
        invoker.Invoke([&] { ranOn = 1; });
        returned = true;
        clock.WorkerFinished();
    });
    // The worker stays blocked until RunPending runs its call here.
    clock.WaitUntilIdle();  // blocked in Invoke with the call queued
    EXPECT_FALSE(returned);
    EXPECT_EQ(invoker.RunPending(), 1);
    clock.WaitUntilIdle();
    EXPECT_TRUE(returned);
    EXPECT_EQ(ranOn, 1);
    worker.join();

    int direct = 0;
    // Invoke on the main thread runs the call at once, while Post only queues it until RunPending.
    invoker.Invoke([&] { direct = 1; });  // on the main thread itself: at once
    EXPECT_EQ(direct, 1);
    invoker.Post([&] { direct = 2; });
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(invoker.RunPending(), 1);
    EXPECT_EQ(direct, 2);
}

TEST(SystemClock, CountsMillisecondsAndSleeps)
{
    SystemClock clock;
    const uint32_t before = clock.MsClock();
    clock.Sleep(20);
    const uint32_t elapsed = clock.MsClock() - before;
    // The lower bound allows 1 ms of rounding; the upper one leaves room for a busy scheduler.
    EXPECT_GE(elapsed, 19u);
    EXPECT_LT(elapsed, 2000u);
}

}  // namespace
}  // namespace ss
