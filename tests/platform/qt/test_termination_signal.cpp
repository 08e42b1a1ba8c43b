// SIGTERM reaches the program as an event of its loop, not as work inside the signal handler.

#include "platform/qt/termination_signal.h"
#include "qt_application.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace ss {
namespace {

TEST(TerminationSignalTest, SignalRunsCallbackFromTheEventLoop)
{
    test::EnsureApplication();
    int calls = 0;
    {
        TerminationSignal signal([&] { ++calls; });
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

} // namespace
} // namespace ss
