/*
 * Checks the text format for named values: one line per value, written as name=int:decimal or
 * name=str:escaped, in printable ASCII only. Parsing must return exactly what formatting produced,
 * with type, order and all 256 byte values. A malformed input throws SettingsFileError whose
 * Line() is the 1-based line at fault.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace ss {
namespace {

// Every byte value from 0 to 255 in order, including the NUL byte and the line break.
std::string AllBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

TEST(SettingsFile, RoundTripKeepsTypeOrderAndEveryByte)
{
    const std::vector<NamedValue> values = {
        {"Seconds", int32_t(5)}, {"Low", int32_t(INT32_MIN)},           {"High", int32_t(INT32_MAX)},
        {"Effect", AllBytes()},  {"Digits", std::string("12")},  // a string of digits stays a string
        {"", std::string()},     {"odd=name\nwith break", int32_t(-1)},
    };
    const std::string text = FormatSettingsFile(values);

    // Exactly one line break per value, the last one included.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::ptrdiff_t(values.size()));
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || (c >= 32 && c < 127); }));
    EXPECT_EQ(ParseSettingsFile(text), values);
}

TEST(SettingsFile, WrittenForm)
{
    // 'x' and the space stay literal; the control byte and '=' become upper-case escapes.
    EXPECT_EQ(FormatSettingsFile({{"Seconds", int32_t(-7)}, {"Effect", std::string("\x01\x78 A=")}}),
              "Seconds=int:-7\nEffect=str:%01x A%3D\n");
}

TEST(SettingsFile, AcceptsMissingFinalBreakAndLowerCaseHex)
{
    // Lower-case hex is read, though formatting writes upper case.
    EXPECT_EQ(ParseSettingsFile("a=str:%0a%Ff"), (std::vector<NamedValue>{{"a", std::string("\n\xff")}}));
    EXPECT_TRUE(ParseSettingsFile("").empty());
}

TEST(SettingsFile, RejectsMalformedLinesWithTheirNumber)
{
    struct Case {
        const char* text;
        size_t line;
    };
    // Missing '=', empty or non-decimal or out-of-range int, a sign or space, an unknown tag, a
    // bad or short escape, a raw '=' or control byte, a CR, an empty line and a repeated name.
    const Case cases[] = {
        {"Seconds", 1},
        {"a=int:", 1},
        {"a=int:12x", 1},
        {"a=int:2147483648", 1},
        {"a=int:-2147483649", 1},
        {"a=int:+5", 1},
        {"a=int: 5", 1},
        {"a=real:1.5", 1},
        {"a=str:%zz", 1},
        {"a=str:%4", 1},
        {"a=str:x=y", 1},
        {"a\x01=int:1", 1},
        {"a=int:1\r\n", 1},
        {"a=int:1\n\nb=int:2\n", 2},
        {"a=int:1\nb=int:2\na=str:x\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseSettingsFile(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const SettingsFileError& e) {
            EXPECT_EQ(e.Line(), c.line);
        }
    }
}

}  // namespace
}  // namespace ss
