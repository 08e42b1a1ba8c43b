#include "core/local_time.h"

#include <ctime>

namespace ss {

namespace {

// Floor division: instants before 1970 still fall into the right second.
int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

LocalTime LocalTimeAt(int64_t unixMs)
{
    const int64_t seconds = FloorDiv(unixMs, 1000);
    const std::time_t t = std::time_t(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalTime out;
    out.UnixMs = unixMs;
    out.Year = tm.tm_year + 1900;
    out.Month = tm.tm_mon + 1;
    out.Day = tm.tm_mday;
    out.Hour = tm.tm_hour;
    out.Minute = tm.tm_min;
    out.Second = tm.tm_sec;
    out.Millisecond = int(unixMs - seconds * 1000);
    return out;
}

int64_t NextLocalMidnight(const LocalTime& t)
{
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day + 1;  // mktime carries into the next month and year
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm)) * 1000;
}

}  // namespace ss
