/*
 * Converts one key's values to and from the line-based text form. FormatSettingsFile writes each
 * value as a percent-encoded name, '=', a type tag and the encoded value. ParseSettingsFile splits
 * the text into lines and reads each through ParseLine and ParseValue, numbering lines from 1 for
 * its errors. Parsing throws at the first bad line, so a partly valid text yields no values at
 * all.
 */
#include "settings/settings_file.h"

#include <charconv>
#include <set>

#include "settings/percent_encoding.h"

namespace ss {
namespace {

constexpr std::string_view kIntegerTag = "int:";
constexpr std::string_view kStringTag = "str:";

SettingsValue ParseValue(std::string_view text, size_t line)
{
    if (text.starts_with(kIntegerTag)) {
        const std::string_view digits = text.substr(kIntegerTag.size());
        int32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The empty check rejects "int:" and the end check rejects "int:12x". from_chars accepts a
        // leading '-' but not '+' or spaces, and reports a number outside 32 bits as
        // result_out_of_range.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            throw SettingsFileError(line, "not a 32-bit integer");
        return number;
    }
    if (text.starts_with(kStringTag)) {
        std::optional<std::string> bytes = PercentDecode(text.substr(kStringTag.size()));
        if (!bytes)
            throw SettingsFileError(line, "badly encoded string");
        return std::move(*bytes);
    }
    // A value with neither tag, including an empty value, is an error.
    throw SettingsFileError(line, "unknown value type");
}

NamedValue ParseLine(std::string_view text, size_t line)
{
    // The first '=' splits name from value; any later '=' belongs to the value.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw SettingsFileError(line, "missing '='");
    std::optional<std::string> name = PercentDecode(text.substr(0, equals));
    if (!name)
        throw SettingsFileError(line, "badly encoded name");
    return NamedValue(std::move(*name), ParseValue(text.substr(equals + 1), line));
}

}  // namespace

std::string FormatSettingsFile(const std::vector<NamedValue>& values)
{
    std::string text;
    for (const auto& [name, value] : values) {
        text += PercentEncode(name);
        text += '=';
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            text += kIntegerTag;
            text += std::to_string(*number);
        } else {
            text += kStringTag;
            text += PercentEncode(std::get<std::string>(value));
        }
        text += '\n';
    }
    return text;
}

std::vector<NamedValue> ParseSettingsFile(std::string_view text)
{
    std::vector<NamedValue> values;
    std::set<std::string, std::less<>> names;
    size_t line = 0;
    // A final newline leaves nothing to parse, so "a=int:1\n" is one line. An empty line in the
    // middle, however, fails with missing '='.
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        NamedValue value = ParseLine(text.substr(0, end), line);
        // Names are compared after decoding, so two spellings of one name count as a repeat.
        if (!names.insert(value.first).second)
            throw SettingsFileError(line, "value \"" + PercentEncode(value.first) + "\" appears twice");
        values.push_back(std::move(value));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return values;
}

}  // namespace ss
