/*
 * Keeps a ring of the latest kWindow wake delays and sets the margin to the largest of them plus
 * kMinNs, capped at kMaxNs.
 */
#include "core/wake_margin.h"

#include <algorithm>

namespace ss {

void WakeMargin::Woke(int64_t lateNs)
{
    if (lateNs > kMaxNs)
        return;
    recent_[next_] = std::max<int64_t>(0, lateNs);
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    const int64_t latest = *std::max_element(recent_.begin(), recent_.begin() + ptrdiff_t(count_));
    marginNs_ = std::clamp(latest + kMinNs, kMinNs, kMaxNs);
}

}  // namespace ss
