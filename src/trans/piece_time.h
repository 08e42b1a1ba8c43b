#pragma once
// Whether a time-driven piece that runs from t0 to t1 is still under way at `now`.
//
// The millisecond clock wraps, so times are compared by their differences: a piece that starts
// just before the wrap still runs its full duration. A clock reading earlier than t0 counts as
// under way (the piece is then shown at its end). A piece whose duration is zero or negative
// was given t1 = t0 and is at its end from the start.

#include <cstdint>

namespace ss {

inline bool PieceRunning(uint32_t t0, uint32_t t1, uint32_t now)
{
    return int32_t(now - t0) < 0 || now - t0 < t1 - t0;
}

}  // namespace ss
