/*
 * Parses the dates of news feeds, in ISO 8601 form or mail form, into a fractional day number in
 * UTC, and formats such a number back as ISO text. Both parsers walk the text with one Scanner.
 * They gather year, month, day, time and zone offset, and DayNumber turns these into the result
 * after checking the calendar. The civil-date arithmetic counts years from March, so a leap day
 * falls at the end of its year. FormatIsoDateUtc runs that arithmetic the other way.
 */
#include "online/feed_dates.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ss {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Starting the year in March moves Jan and Feb into the previous year. For 1970-01-01: y =
    // 1969, era 4, yoe 369, doy 306, doe 135080. Then 4 * 146097 + 135080 = 719468, minus 719468
    // gives 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

constexpr int64_t kUnixEpochDay = 25569;  // 1970-01-01 as a day number

bool ValidDate(int year, int month, int day)
{
    // February gets 29 here; the leap test below then refuses the 29th outside leap years: 1900 is
    // no leap year and 2000 is one.
    static constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > kDays[size_t(month - 1)])
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month != 2 || day <= 28 || leap;
}

std::optional<double> DayNumber(int year, int month, int day, int hour, int minute, double second, int zoneMinutes)
{
    // Allows 24:00:00 as the end of a day and seconds up to just under 61 for a leap second;
    // negative fields cannot occur, since Number reads only digits.
    if (!ValidDate(year, month, day) || hour > 24 || minute > 59 || second >= 61 || (hour == 24 && (minute || second)))
        return std::nullopt;
    // 1970-01-01 12:00 UTC gives (0 + 25569) * 86400 + 43200 seconds, which is day 25569.5. A zone
    // of +02:00 subtracts 7200 seconds.
    const double seconds = double(DaysFromCivil(year, unsigned(month), unsigned(day)) + kUnixEpochDay) * 86400.0 +
                           hour * 3600.0 + minute * 60.0 + second - zoneMinutes * 60.0;
    return seconds / 86400.0;
}

struct Scanner {
    std::string_view Text;
    size_t At = 0;

    bool Done() const { return At >= Text.size(); }
    // Returns '\0' at the end, so digit and letter loops stop there without a bounds check of
    // their own.
    char Peek() const { return Done() ? '\0' : Text[At]; }
    void SkipSpaces()
    {
        while (!Done() && (Text[At] == ' ' || Text[At] == '\t' || Text[At] == '\r' || Text[At] == '\n'))
            ++At;
    }
    bool Take(char c)
    {
        if (Peek() != c)
            return false;
        ++At;
        return true;
    }
    // Exactly `min` to `max` digits.
    std::optional<int> Number(int min, int max)
    {
        // Digits read are consumed even when fewer than `min` were found, so a failed call leaves
        // the cursor moved.
        int value = 0, count = 0;
        while (count < max && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Text[At++] - '0');
            ++count;
        }
        if (count < min)
            return std::nullopt;
        return value;
    }
    std::string Word()
    {
        std::string w;
        // Collects the run of letters in lower case; it is empty when no letter is next.
        while (std::isalpha(static_cast<unsigned char>(Peek())))
            w += char(std::tolower(static_cast<unsigned char>(Text[At++])));
        return w;
    }
};

int MonthOfName(const std::string& word)
{
    static constexpr std::array<const char*, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    // Only the first three letters count, so "Sep", "Sept" and "September" all give 9; zero means
    // no month.
    if (word.size() < 3)
        return 0;
    for (size_t m = 0; m < kMonths.size(); ++m)
        if (word.compare(0, 3, kMonths[m]) == 0)
            return int(m) + 1;
    return 0;
}

// Zone after the time: +hhmm, -hhmm, +hh:mm or a name; UTC when unknown or missing.
int MailZoneMinutes(Scanner& s)
{
    s.SkipSpaces();
    if (s.Peek() == '+' || s.Peek() == '-') {
        // "-0500" and "-05:00" both give -300. A sign without two-digit hours and minutes falls
        // back to UTC.
        const int sign = s.Text[s.At++] == '-' ? -1 : 1;
        const auto hours = s.Number(2, 2);
        s.Take(':');
        const auto minutes = s.Number(2, 2);
        if (!hours || !minutes)
            return 0;
        return sign * (*hours * 60 + *minutes);
    }
    const std::string name = s.Word();
    struct Zone {
        const char* Name;
        int Hours;
    };
    static constexpr std::array<Zone, 8> kZones{
        {{"est", -5}, {"edt", -4}, {"cst", -6}, {"cdt", -5}, {"mst", -7}, {"mdt", -6}, {"pst", -8}, {"pdt", -7}}};
    for (const Zone& z : kZones)
        if (name == z.Name)
            return z.Hours * 60;
    // Names not in the table, "GMT" and "UT" among them, count as UTC, the same as no zone at all.
    return 0;
}

}  // namespace

std::optional<double> ParseMailDate(std::string_view text)
{
    Scanner s{text};
    s.SkipSpaces();
    // Day of the week.
    if (std::isalpha(static_cast<unsigned char>(s.Peek()))) {
        // The weekday name is skipped without being checked against the date.
        s.Word();
        s.Take(',');
        s.SkipSpaces();
    }
    const auto day = s.Number(1, 2);
    s.SkipSpaces();
    // Optional hyphens also accept "01-Jan-2020" next to "01 Jan 2020".
    s.Take('-');
    const int month = MonthOfName(s.Word());
    s.SkipSpaces();
    s.Take('-');
    const size_t yearStart = s.At;
    auto year = s.Number(2, 4);
    if (!day || !month || !year)
        return std::nullopt;
    // A two-digit year below 50 falls in the 2000s: "07" gives 2007 and "95" gives 1995. Three
    // digits are refused.
    if (s.At - yearStart == 2)
        *year += *year < 50 ? 2000 : 1900;
    else if (s.At - yearStart != 4)
        return std::nullopt;
    s.SkipSpaces();
    int hour = 0, minute = 0, second = 0;
    // Text ending after the year means midnight UTC; anything else must start with a time, so "1
    // Jan 2020 GMT" is refused.
    if (!s.Done()) {
        const auto h = s.Number(1, 2);
        if (!h || !s.Take(':'))
            return std::nullopt;
        const auto m = s.Number(2, 2);
        if (!m)
            return std::nullopt;
        hour = *h;
        minute = *m;
        if (s.Take(':')) {
            const auto sec = s.Number(2, 2);
            if (!sec)
                return std::nullopt;
            second = *sec;
        }
    }
    return DayNumber(*year, month, *day, hour, minute, second, MailZoneMinutes(s));
}

std::optional<double> ParseIsoDate(std::string_view text)
{
    Scanner s{text};
    s.SkipSpaces();
    const auto year = s.Number(4, 4);
    if (!year || !s.Take('-'))
        return std::nullopt;
    const auto month = s.Number(2, 2);
    if (!month || !s.Take('-'))
        return std::nullopt;
    const auto day = s.Number(2, 2);
    if (!day)
        return std::nullopt;
    int hour = 0, minute = 0, zone = 0;
    double second = 0;
    // Without a separator after the day, the date is midnight UTC.
    if (s.Take('T') || s.Take('t') || s.Take(' ')) {
        const auto h = s.Number(2, 2);
        if (!h || !s.Take(':'))
            return std::nullopt;
        const auto m = s.Number(2, 2);
        if (!m)
            return std::nullopt;
        hour = *h;
        minute = *m;
        if (s.Take(':')) {
            const auto sec = s.Number(2, 2);
            if (!sec)
                return std::nullopt;
            second = *sec;
            // Each further fractional digit adds a tenth of the previous weight: ".25" adds 0.2 +
            // 0.05.
            if (s.Take('.') || s.Take(',')) {
                double scale = 0.1;
                while (std::isdigit(static_cast<unsigned char>(s.Peek()))) {
                    second += (s.Text[s.At++] - '0') * scale;
                    scale /= 10;
                }
            }
        }
        if (s.Peek() == '+' || s.Peek() == '-') {
            const int sign = s.Text[s.At++] == '-' ? -1 : 1;
            const auto zh = s.Number(2, 2);
            if (!zh)
                return std::nullopt;
            s.Take(':');
            // The minutes may be missing, so "+05", "+0530" and "+05:30" all parse; "+05:30" gives
            // 330.
            const auto zm = s.Number(0, 2);
            zone = sign * (*zh * 60 + zm.value_or(0));
        } else {
            s.Take('Z') || s.Take('z');
        }
    }
    s.SkipSpaces();
    // Only spaces may follow, so mail-form text fails here and falls through to ParseMailDate.
    if (!s.Done())
        return std::nullopt;
    return DayNumber(*year, *month, *day, hour, minute, second, zone);
}

std::optional<double> ParseFeedDate(std::string_view text)
{
    // ISO form is tried first because its parser refuses any trailing text, while the mail parser
    // is looser.
    if (auto iso = ParseIsoDate(text))
        return iso;
    return ParseMailDate(text);
}

std::string FormatIsoDateUtc(double dayNumber)
{
    // Day 25569.5 is 43200 seconds after the epoch and prints as "1970-01-01T12:00:00Z".
    const int64_t total = int64_t(std::llround((dayNumber - kUnixEpochDay) * 86400.0));
    int64_t days = total / 86400, secs = total % 86400;
    // Division rounds toward zero, so a time before the epoch is moved back one day: total -1
    // gives day -1 and second 86399.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Months counted from March put Jan and Feb in the next calendar year, hence the extra year
    // for them.
    const int64_t y = int64_t(yoe) + era * 400 + (m <= 2);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(y), m, d,
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
    return buffer;
}

}  // namespace ss
