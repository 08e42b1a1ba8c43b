#pragma once
// Real-to-integer conversions of the transition geometry. Results are clamped to the int range:
// sizes and times come from outside, and an out-of-range conversion must not be undefined.

#include <cmath>

namespace ss {

inline int ClampToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(v);
}

// Nearest integer, halves to even.
inline int Rint(double v)
{
    return ClampToInt(std::nearbyint(v));
}
inline int CeilInt(double v)
{
    return ClampToInt(std::ceil(v));
}
inline int FloorInt(double v)
{
    return ClampToInt(std::floor(v));
}

}  // namespace ss
