// Pictures are prepared ahead on detached workers. The player waits for them before its static
// objects are destroyed; so does this test program, or its exit could tear down what a
// worker is still signalling.

#include "show/picture_prefetch.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ss::test {
namespace {

class PreparationsEnded final : public ::testing::Environment {
public:
    void TearDown() override { EXPECT_TRUE(WaitForPreparations(std::chrono::seconds(10))); }
};

[[maybe_unused]] const ::testing::Environment* const kRegistered =
    ::testing::AddGlobalTestEnvironment(new PreparationsEnded);

}  // namespace
}  // namespace ss::test
