/*
 * Computes each refresh instant as the origin plus k rounded periods, and keeps the index of the
 * last one handed out.
 */
#include "core/refresh_schedule.h"

#include <algorithm>
#include <cmath>

namespace ss {

RefreshSchedule::RefreshSchedule(double refreshHz)
{
    if (!(refreshHz > 0))
        refreshHz = 60;
    periodNs_ = std::clamp(1e9 / refreshHz, 4e6, 100e6);
}

void RefreshSchedule::Restart(int64_t nowNs)
{
    originNs_ = nowNs;
    index_ = 0;
}

int64_t RefreshSchedule::Instant(int64_t k) const
{
    return originNs_ + std::llround(double(k) * periodNs_);
}

int64_t RefreshSchedule::Next(int64_t nowNs)
{
    ++index_;
    // E.g. period 16.67 ms, index 2, now 70 ms: Instant(4) = 66.7 ms has passed, so the index
    // becomes floor(70 / 16.67) + 1 = 5, due at 83.3 ms.
    if (nowNs >= Instant(index_ + 1))
        index_ = int64_t(std::floor(double(nowNs - originNs_) / periodNs_)) + 1;
    return Instant(index_);
}

int64_t RefreshSchedule::After(int64_t nowNs)
{
    index_ = std::max<int64_t>(0, int64_t(std::floor(double(nowNs - originNs_) / periodNs_)));
    while (Instant(index_) <= nowNs)
        ++index_;
    return Instant(index_);
}

}  // namespace ss
