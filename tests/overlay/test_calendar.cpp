// The calendar: the month sheet for both first days of the week, the face's layout and styles
// read back from its pixels (box glyphs cover the centre of the point they are centred on),
// today's marks, and the refresh at midnight.

#include "common/box_text_engine.h"
#include "memory_provider.h"
#include "overlay/calendar.h"
#include "overlay/calendar_grid.h"

#include <gtest/gtest.h>

#include <ctime>

namespace ss {
namespace {

using test::MemoryProvider;

LocalTime Local(int y, int mo, int d, int h = 12, int mi = 0, int s = 0)
{
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return LocalTimeAt(int64_t(std::mktime(&tm)) * 1000);
}

std::vector<int> Days(const std::array<CalendarCell, 7>& row)
{
    std::vector<int> days;
    for (const CalendarCell& c : row)
        days.push_back(c.Day);
    return days;
}

TEST(MonthSheet, February2021WithMondayAndWithSundayFirst)
{
    const auto monday = MonthSheet(2021, 2, 0);
    EXPECT_EQ(Days(monday[0]), (std::vector<int>{25, 26, 27, 28, 29, 30, 31}));
    EXPECT_EQ(monday[0][6].Month, CellMonth::Before);
    EXPECT_EQ(Days(monday[1]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(monday[1][0].Month, CellMonth::Current);
    EXPECT_EQ(monday[1][6].Weekday, 6);
    EXPECT_EQ(Days(monday[4]), (std::vector<int>{22, 23, 24, 25, 26, 27, 28}));
    EXPECT_EQ(Days(monday[5]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(monday[5][0].Month, CellMonth::After);

    const auto sunday = MonthSheet(2021, 2, 6);
    EXPECT_EQ(Days(sunday[0]), (std::vector<int>{31, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(sunday[0][0].Weekday, 6);
    EXPECT_EQ(sunday[0][0].Month, CellMonth::Before);
    EXPECT_EQ(sunday[0][1].Month, CellMonth::Current);
    EXPECT_EQ(Days(sunday[4]), (std::vector<int>{28, 1, 2, 3, 4, 5, 6}));

    // August 2021 begins on a Sunday, the last column, and its 31st is in the sixth row.
    const auto august = MonthSheet(2021, 8, 0);
    EXPECT_EQ(Days(august[0]), (std::vector<int>{26, 27, 28, 29, 30, 31, 1}));
    EXPECT_EQ(august[5][1].Day, 31);
    EXPECT_EQ(august[5][1].Month, CellMonth::Current);
    EXPECT_EQ(august[5][2].Month, CellMonth::After);
}

TEST(MonthSheet, OnlyASundayStartPutsSundayFirst)
{
    EXPECT_EQ(ColumnWeekdays(6), (std::array<int, 7>{6, 0, 1, 2, 3, 4, 5}));
    for (int first : {0, 2, 5})
        EXPECT_EQ(ColumnWeekdays(first), (std::array<int, 7>{0, 1, 2, 3, 4, 5, 6})) << first;
}

constexpr uint32_t kMonth = 0x112233, kDayName = 0x223344, kDay7Name = 0x334455, kOutDate = 0x445566, kDate = 0x556677,
                   kDate7 = 0x667788, kToday = 0x778899;

// Windows colours are stored blue first.
int32_t Bgr(uint32_t rgb)
{
    return int32_t((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16));
}

class CalendarFace : public ::testing::Test {
protected:
    CalendarFace()
    {
        data.SetPicture("o:cld:bg", 700, 800, 0x80FFFFFF);
        data.SetInteger("o:cld:aspect", 100000000);
        const char* names[] = {"month", "dayname", "day7name", "outdate", "date", "date7"};
        const uint32_t colours[] = {kMonth, kDayName, kDay7Name, kOutDate, kDate, kDate7};
        for (int s = 0; s < 6; ++s) {
            data.SetInteger(std::string("o:cld:") + names[s] + "c", Bgr(colours[s]));
            data.SetInteger(std::string("o:cld:") + names[s] + "s", 20);
        }
        data.SetInteger("o:cld:todaynamec", Bgr(kToday));
    }
    TOverlayAnimationCalendar Make(const LocalTime& now)
    {
        return TOverlayAnimationCalendar(data, rng, text, text.Names, now);
    }
    // The face's colour at the centre of column i (-3 … 3) and row r (-2 … 3; -3 the weekday names).
    static uint32_t At(const TOverlayAnimationCalendar& c, int i, int r)
    {
        const Color32 p = c.FaceLayer.Bitmap.Pixel(350 + 87 * i, 400 + 77 * r);
        return AlphaOf(p) == 255 ? p & 0xFFFFFF : 0xFF000000 | p;
    }
    static bool BoldWasDrawn(const test::BoxTextEngine& t, const std::string& text)
    {
        for (const auto& line : t.Lines)
            if (line.Text == text + " ")
                return line.Font.Style & kFontBold;
        return false;
    }

    MemoryProvider data;
    Random rng;
    test::BoxTextEngine text;
};

TEST_F(CalendarFace, MondayFirstSheetOfFebruary2021InItsStyles)
{
    const TOverlayAnimationCalendar c = Make(Local(2021, 2, 10));
    EXPECT_EQ(AlphaOf(c.FaceLayer.Bitmap.Pixel(350, 400 - 330)), 255) << "month caption 330 above the centre";
    EXPECT_EQ(c.FaceLayer.Bitmap.Pixel(350, 400 - 330) & 0xFFFFFF, kMonth);
    for (int i = -3; i <= 2; ++i)
        EXPECT_EQ(At(c, i, -3), kDayName) << "weekday name " << i;
    EXPECT_EQ(At(c, 3, -3), kDay7Name) << "Sunday last";
    for (int i = -3; i <= 3; ++i) {
        EXPECT_EQ(At(c, i, -2), kOutDate) << "25-31 January";
        EXPECT_EQ(At(c, i, 3), kOutDate) << "1-7 March";
    }
    EXPECT_EQ(At(c, 0, -1), kDate) << "4 February";
    EXPECT_EQ(At(c, 3, 0), kDate7) << "14 February, a Sunday";
    EXPECT_EQ(At(c, -1, 0), kToday) << "today, the 10th";
    EXPECT_TRUE(BoldWasDrawn(text, "10"));
    EXPECT_FALSE(BoldWasDrawn(text, "11"));
    // Nothing between the cells.
    EXPECT_EQ(AlphaOf(c.FaceLayer.Bitmap.Pixel(350 + 43, 400 + 38)), 0);
    EXPECT_EQ(c.NextRefresh, Local(2021, 2, 11, 0).UnixMs);
}

TEST_F(CalendarFace, SundayFirstSheetPutsSundayInTheFirstColumn)
{
    text.Names.FirstDayOfWeek = 6;
    data.Blocks.erase("o:cld:todaynamec");
    const TOverlayAnimationCalendar c = Make(Local(2021, 2, 14));
    EXPECT_EQ(At(c, -3, -3), kDay7Name);
    EXPECT_EQ(At(c, -2, -3), kDayName);
    EXPECT_EQ(At(c, -3, -2), kOutDate) << "31 January";
    EXPECT_EQ(At(c, -2, -2), kDate) << "1 February";
    EXPECT_EQ(At(c, -3, -1), kDate7) << "7 February";
    EXPECT_EQ(At(c, -3, 0), kDate7) << "today keeps its style's colour without a colour of its own";
    EXPECT_TRUE(BoldWasDrawn(text, "14"));
    bool sundayNamed = false;
    for (const auto& line : text.Lines)
        sundayNamed = sundayNamed || line.Text == "Su ";
    EXPECT_TRUE(sundayNamed) << "two characters of the short name";
}

TEST_F(CalendarFace, TodaysPicturesGoUnderAndOverItsNumber)
{
    data.SetPicture("o:cld:todaybg", 60, 60, 0xFFAA0000);
    data.SetPicture("o:cld:todaytop", 10, 10, 0xFF0000AA);
    const TOverlayAnimationCalendar c = Make(Local(2021, 2, 10));  // column -1, row 0
    const int cx = 350 - 87, cy = 400;
    EXPECT_EQ(c.FaceLayer.Bitmap.Pixel(cx - 25, cy - 25), 0xFFAA0000u) << "under: around the number";
    EXPECT_EQ(c.FaceLayer.Bitmap.Pixel(cx + 2, cy), 0xFF0000AAu) << "over: on the number";
    EXPECT_EQ(c.FaceLayer.Bitmap.Pixel(cx - 6, cy) & 0xFFFFFF, kToday) << "the number beside the top picture";
}

TEST_F(CalendarFace, ComposesTheNewDayAtMidnight)
{
    TOverlayAnimationCalendar c = Make(Local(2021, 2, 28, 23, 59, 58));
    Bitmap32 frame(1000, 1000);
    c.Render(frame, 1, 0, Local(2021, 2, 28, 23, 59, 59));
    const int64_t midnight = Local(2021, 3, 1, 0).UnixMs;
    EXPECT_EQ(c.NextChange(Local(2021, 2, 28, 23, 59, 59)), midnight);
    text.Lines.clear();
    c.Render(frame, 1, 0, LocalTimeAt(midnight - 1));
    EXPECT_TRUE(text.Lines.empty()) << "not composed again before midnight";

    EXPECT_EQ(c.NextChange(LocalTimeAt(midnight)), midnight) << "due at midnight";
    c.Render(frame, 1, 0, LocalTimeAt(midnight));
    ASSERT_FALSE(text.Lines.empty());
    EXPECT_EQ(text.Lines.front().Text, "March 2021 ");
    EXPECT_EQ(At(c, -3, -1), kToday) << "1 March, a Monday, in the second row";
    EXPECT_EQ(c.NextChange(LocalTimeAt(midnight + 5)), Local(2021, 3, 2, 0).UnixMs);
}

TEST_F(CalendarFace, ATinyOrMissingBackgroundDrawsNothingAndStaysQuiet)
{
    data.SetPicture("o:cld:bg", 1, 1, 0xFFFFFFFF);
    TOverlayAnimationCalendar tiny = Make(Local(2024, 2, 29, 23, 59, 59));
    Bitmap32 frame(200, 200);
    tiny.Render(frame, 1, 0, Local(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(tiny.Bounds().Width(), 1);

    data.Blocks["o:cld:bg"] = "";
    TOverlayAnimationCalendar empty = Make(Local(2024, 2, 29));
    EXPECT_TRUE(empty.Enabled);
    empty.Render(frame, 1, 0, Local(2024, 2, 29));
    EXPECT_FALSE(empty.NextChange(Local(2024, 2, 29)));
    EXPECT_TRUE(empty.Bounds().IsEmpty());

    data.Blocks.erase("o:cld:bg");
    EXPECT_FALSE(Make(Local(2024, 2, 29)).Enabled);
}

}  // namespace
}  // namespace ss
