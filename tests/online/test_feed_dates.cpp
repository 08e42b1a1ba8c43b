// Dates as feeds write them.
#include "online/feed_dates.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

// Each case gives date text and the UTC time FormatIsoDateUtc must print. Mail dates come with
// numeric offsets or zone names and two-digit years, and one crosses into the next year. A date
// alone means midnight. Fractional seconds round, so .75 adds one second. Offsets may have a colon
// or not, and surrounding spaces are trimmed.
TEST(FeedDates, ReadsMailAndIsoDatesWithTheirZones)
{
    struct Case {
        const char* Text;
        const char* Utc;
    };
    const Case cases[] = {
        {"Fri, 03 May 2024 10:00:00 GMT", "2024-05-03T10:00:00Z"},
        {"3 May 2024 10:00 +0200", "2024-05-03T08:00:00Z"},
        {"Fri, 03 May 24 10:00:00 EST", "2024-05-03T15:00:00Z"},
        {"Sat, 31 Dec 1999 23:30:00 -0100", "2000-01-01T00:30:00Z"},
        {"Thu, 29 Feb 2024 00:00:00 PDT", "2024-02-29T07:00:00Z"},
        {"03 May 2024", "2024-05-03T00:00:00Z"},
        {"2024-05-03T10:00:00Z", "2024-05-03T10:00:00Z"},
        {"2024-05-03T10:00:00.75+02:00", "2024-05-03T08:00:01Z"},
        {"2024-05-03T10:00-0530", "2024-05-03T15:30:00Z"},
        {"2024-05-03", "2024-05-03T00:00:00Z"},
        {" 2024-05-03T10:00:00 ", "2024-05-03T10:00:00Z"},
    };
    for (const Case& c : cases) {
        const auto day = ParseFeedDate(c.Text);
        ASSERT_TRUE(day) << c.Text;
        EXPECT_EQ(FormatIsoDateUtc(*day), c.Utc) << c.Text;
    }
    // The day number counts from 30 December 1899.
    EXPECT_DOUBLE_EQ(*ParseFeedDate("1900-01-01T12:00:00Z"), 2.5);
}

// Refused inputs include month 13, 29 February in a non-leap year, 31 April, hour 25, a month name
// outside the English ones, trailing text, and a time given by its hour alone.
TEST(FeedDates, RefusesWhatIsNoDate)
{
    for (const char* text : {"", "yesterday", "2024-13-01", "2023-02-29", "31 Apr 2024 10:00", "2024-05-03T25:00Z",
                             "Fri, 03 Mai 2024", "2024-05-03T10:00:00Z trailing", "03 May 2024 10"})
        EXPECT_FALSE(ParseFeedDate(text)) << text;
}

}  // namespace
}  // namespace ss
