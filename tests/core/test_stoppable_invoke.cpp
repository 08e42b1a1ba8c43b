// A worker's hand-over that a stop request releases: the main thread can join it without ever
// running the call.
#include "core/clock.h"
#include "core/queue_invoker.h"
#include "core/stoppable_invoke.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace ss {
namespace {

using namespace std::chrono_literals;

TEST(StoppableInvoke, RunsOnTheMainThreadOrGivesUpAtTheStop)
{
    SystemClock clock;
    QueueInvoker invoker(clock);
    const std::thread::id mainThread = std::this_thread::get_id();

    std::atomic<bool> ranOnMain{false}, returned{false};
    std::jthread worker([&](std::stop_token stop) {
        returned = InvokeUnlessStopped(
            invoker, [&] { ranOnMain = std::this_thread::get_id() == mainThread; }, stop);
    });
    while (invoker.RunPending() == 0)
        std::this_thread::sleep_for(1ms);
    worker.join();
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(returned);

    bool ran = false;
    returned = true;
    std::jthread stopped([&](std::stop_token stop) {
        returned = InvokeUnlessStopped(
            invoker, [&] { ran = true; }, stop);
    });
    std::this_thread::sleep_for(20ms);
    stopped.request_stop();
    stopped.join();  // would never end if the stop did not release the worker
    EXPECT_FALSE(returned);
    invoker.RunPending();
    EXPECT_FALSE(ran) << "a call given up is never run";
}

}  // namespace
}  // namespace ss
