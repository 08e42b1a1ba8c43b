#include "core/wake_margin.h"

#include <algorithm>
#include <functional>

namespace ss {

void WakeMargin::Woke(int64_t lateNs)
{
    if (lateNs > kMaxNs)
        return;
    recent_[next_] = std::max<int64_t>(0, lateNs);
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    std::array<int64_t, kWindow> sorted = recent_;
    const auto seen = sorted.begin() + ptrdiff_t(count_);
    const auto covered = sorted.begin() + ptrdiff_t(std::min(kUncovered, count_ - 1));
    std::nth_element(sorted.begin(), covered, seen, std::greater<>());
    marginNs_ = std::clamp(*covered + kMinNs, kMinNs, kMaxNs);
}

}  // namespace ss
