#pragma once
// How long before a refresh instant the refresh clock stops sleeping and waits actively. A
// sleeping thread may wake late — a busy scheduler, or a virtual machine whose idle processor the
// host wakes only after milliseconds — and a paint that starts late shows as a long frame. The
// margin covers the latest of this machine's recent wakes: a tenth of a millisecond or so where
// they come on time, more where some come late, never more than a cap, so that waiting actively
// costs little where sleeping is precise.

#include <array>
#include <cstddef>
#include <cstdint>

namespace ss {

class WakeMargin {
public:
    static constexpr int64_t kMinNs = 50'000;
    static constexpr int64_t kMaxNs = 2'000'000;
    // The wakes remembered: ten seconds of refreshes at 60 Hz.
    static constexpr size_t kWindow = 600;

    // A wake meant for some instant came `lateNs` after it. A wake later than the cap is left
    // out: no margin would cover it, and it is mostly the event loop busy with other work.
    void Woke(int64_t lateNs);
    int64_t Ns() const { return marginNs_; }

private:
    std::array<int64_t, kWindow> recent_{};
    size_t next_ = 0;
    size_t count_ = 0;
    int64_t marginNs_ = 1'000'000;  // until wakes have been seen
};

}  // namespace ss
