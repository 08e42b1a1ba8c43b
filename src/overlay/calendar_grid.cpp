/*
 * Lays out the calendar with std::chrono civil dates: the weekday of each column and a 6×7 sheet
 * of dates around a month, each cell tagged as falling before, in or after that month.
 */
#include "overlay/calendar_grid.h"

#include <chrono>

namespace ss {

namespace {

bool SundayFirst(int firstDayOfWeek)
{
    return firstDayOfWeek == 6;
}

// 0 Monday … 6 Sunday.
int MondayBased(std::chrono::weekday wd)
{
    // iso_encoding runs from 1 for Monday to 7 for Sunday.
    return int(wd.iso_encoding()) - 1;
}

}  // namespace

std::array<int, 7> ColumnWeekdays(int firstDayOfWeek)
{
    std::array<int, 7> days{};
    // Only 6 (Sunday) changes the order: it gives 6, 0, 1, 2, 3, 4, 5.
    const int first = SundayFirst(firstDayOfWeek) ? 6 : 0;
    for (int c = 0; c < 7; ++c)
        days[size_t(c)] = (first + c) % 7;
    return days;
}

std::array<std::array<CalendarCell, 7>, 6> MonthSheet(int year, int month, int firstDayOfWeek)
{
    using namespace std::chrono;
    const sys_days first = sys_days(std::chrono::year(year) / std::chrono::month(unsigned(month)) / 1);
    const int firstColumn = ColumnWeekdays(firstDayOfWeek)[0];
    // For a Monday-first sheet, a month that starts on a Wednesday gives wd 3 and the sheet starts
    // 2 days earlier; a Monday start gives wd 1 and backs up a full week.
    const int wd = (MondayBased(weekday(first)) - firstColumn + 7) % 7 + 1;  // 1 … 7, its column
    sys_days cur = first - days(wd == 1 ? 7 : wd - 1);

    std::array<std::array<CalendarCell, 7>, 6> sheet{};
    CellMonth phase = CellMonth::Before;
    for (auto& row : sheet) {
        for (CalendarCell& cell : row) {
            const year_month_day date(cur);
            const bool inMonth = unsigned(date.month()) == unsigned(month);
            // The phase only moves forward, Before to Current to After, as the dates run on.
            if (phase == CellMonth::Before && inMonth)
                phase = CellMonth::Current;
            else if (phase == CellMonth::Current && !inMonth)
                phase = CellMonth::After;
            cell = {int(unsigned(date.day())), phase, MondayBased(weekday(cur))};
            cur += days(1);
        }
    }
    return sheet;
}

}  // namespace ss
