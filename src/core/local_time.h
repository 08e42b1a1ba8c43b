#pragma once
// Calendar time as the user's clock on the wall reads it, in the local time zone.

#include <cstdint>

namespace ss {

struct LocalTime {
    int64_t UnixMs = 0;  // the instant: milliseconds since 1970-01-01 00:00 UTC
    int Year = 1970;
    int Month = 1;  // 1 … 12
    int Day = 1;    // 1 … 31
    int Hour = 0;   // 0 … 23
    int Minute = 0;
    int Second = 0;  // 0 … 59 (60 only when the system keeps a leap second)
    int Millisecond = 0;
};

// The local calendar time of an instant (the TZ environment decides the zone).
LocalTime LocalTimeAt(int64_t unixMs);

// The instant at which the day after `t` begins, 00:00 local time.
int64_t NextLocalMidnight(const LocalTime& t);

}  // namespace ss
