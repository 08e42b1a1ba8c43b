#pragma once
// The month sheet of the calendar: seven columns of weekdays and six weeks of dates, starting
// with at least one day of the previous month.

#include <array>

namespace ss {

enum class CellMonth { Before, Current, After };

struct CalendarCell {
    int Day = 0;  // day of its month
    CellMonth Month = CellMonth::Current;
    int Weekday = 0;  // 0 Monday … 6 Sunday
};

// The weekday of each column: Sunday first when the week starts on Sunday (6), else Monday
// first, whatever other day the locale names.
std::array<int, 7> ColumnWeekdays(int firstDayOfWeek);

// Six rows of seven cells for the month of year/month (1 … 12). The 1st stands in the first
// row unless it falls on the first column: then the whole first row is the previous month's.
std::array<std::array<CalendarCell, 7>, 6> MonthSheet(int year, int month, int firstDayOfWeek);

}  // namespace ss
