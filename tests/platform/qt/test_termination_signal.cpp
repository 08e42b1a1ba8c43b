// SIGTERM reaches the program as an event of its loop, not as work inside the signal handler.

#include "platform/qt/termination_signal.h"
#include "qt_application.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ss {
namespace {

TEST(TerminationSignalTest, SignalRunsCallbackFromTheEventLoop)
{
    test::EnsureApplication();
    int calls = 0;
    {
        TerminationSignal signal([&] { ++calls; }, [] { ADD_FAILURE() << "the last resort ran"; });
        std::raise(SIGTERM);
        std::raise(SIGTERM);
        EXPECT_EQ(calls, 0) << "ran inside the handler";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (calls == 0 && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }
    // Two signals before the loop looked may come as one call; none is lost.
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, 2);
}

// A main thread that never gets back to its loop must not keep a program that was told to end:
// the last-resort action runs and the process ends with the signal's status.
TEST(TerminationSignalTest, StuckMainThreadEndsAfterTheGrace)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            test::EnsureApplication();
            TerminationSignal signal([] {}, [] { std::fputs("last resort\n", stderr); });
            std::raise(SIGTERM);
            std::this_thread::sleep_for(TerminationSignal::kExitGrace * 5);
            std::fputs("still here\n", stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "last resort");
}

}  // namespace
}  // namespace ss
