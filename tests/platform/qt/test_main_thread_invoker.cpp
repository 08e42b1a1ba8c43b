// The transition worker's hand-over: calls run on the main thread while the worker waits, and
// shutdown releases a waiting worker instead of deadlocking on it.

#include "platform/qt/qt_main_thread_invoker.h"
#include "qt_application.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace ss {
namespace {

using namespace std::chrono_literals;

class InvokerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureApplication(); }

    // Serves the event loop until `done` or a second has passed.
    static void ServeUntil(const std::atomic<bool>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        while (!done && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

TEST_F(InvokerTest, WorkerCallRunsOnMainThreadBeforeInvokeReturns)
{
    QtMainThreadInvoker invoker;
    std::thread::id ranOn;
    std::atomic<bool> returned{false};
    bool ranBeforeReturn = false;
    std::thread worker([&] {
        invoker.Invoke([&] { ranOn = std::this_thread::get_id(); });
        ranBeforeReturn = ranOn != std::thread::id();
        returned = true;
    });
    ServeUntil(returned);
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(ranBeforeReturn);
}

TEST_F(InvokerTest, PostedCallsRunInOrderFromTheEventLoop)
{
    QtMainThreadInvoker invoker;
    std::vector<int> order;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        invoker.Post([&] { order.push_back(1); });
        invoker.Invoke([&] { order.push_back(2); });
        invoker.Post([&] {
            order.push_back(3);
            done = true;
        });
    });
    ServeUntil(done);
    worker.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(InvokerTest, CloseReleasesAWaitingWorkerWithoutRunningItsCall)
{
    auto invoker = std::make_unique<QtMainThreadInvoker>();
    std::atomic<bool> waiting{false}, ran{false};
    std::thread worker([&] {
        waiting = true;
        invoker->Invoke([&] { ran = true; });
        // Shut down: later hand-overs return at once.
        invoker->Invoke([&] { ran = true; });
        invoker->Post([&] { ran = true; });
    });
    while (!waiting)
        std::this_thread::yield();
    std::this_thread::sleep_for(20ms);  // the worker is inside Invoke now
    // The main thread joins the worker without serving its queue, as at program end.
    invoker->Close();
    worker.join();
    invoker.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST_F(InvokerTest, InvokeOnTheMainThreadRunsAtOnce)
{
    QtMainThreadInvoker invoker;
    bool ran = false;
    invoker.Invoke([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace ss
