#pragma once
// The dates of feed items. An item's date is a day number: days since 30 December 1899, 00:00
// UTC, with the time of day as the fraction (0 means "no date"). RSS writes dates as in e-mail
// headers ("Fri, 03 May 2024 10:00:00 GMT"), RDF and Atom as ISO 8601 ("2024-05-03T12:00:00+02:00").

#include <optional>
#include <string>
#include <string_view>

namespace ss {

// Day, month name, year (two or four digits), hours and minutes, optional seconds, then a zone:
// "GMT", "UT", "UTC", "Z", the North American names (EST … PDT), or +hhmm / -hhmm; a missing or
// unknown zone counts as UTC. The day of the week in front is optional and not checked.
std::optional<double> ParseMailDate(std::string_view text);

// "2024-05-03", "2024-05-03T10:00Z", "2024-05-03T10:00:00.25+02:00" and the like; without a
// zone the time counts as UTC.
std::optional<double> ParseIsoDate(std::string_view text);

// Either form.
std::optional<double> ParseFeedDate(std::string_view text);

// "2024-05-03T10:00:00Z", to the nearest second.
std::string FormatIsoDateUtc(double dayNumber);

}  // namespace ss
