/*
 * Turns JSON manifest values into the typed fields of records. Each failure throws a FieldError
 * that carries the dotted and indexed path of the field. Indexed and Member build those paths as a
 * reader descends into objects and arrays. Each Read function checks the JSON type first and then,
 * through ReadRange, the numeric range, so a message names both the place and the cause. Text is
 * encoded to Windows-1252 and its length is measured in the encoded bytes.
 */
#include "manifest_values.h"

#include "core/codepage1252.h"

#include <cstdio>
#include <limits>

namespace ss {
namespace {

// Formats a code point for messages with at least four hex digits: 0xE9 gives "U+00E9" and 0x1F600
// gives "U+1F600". Sixteen bytes hold the longest 32-bit form with its terminator.
std::string CodePointName(char32_t cp)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// Any JSON integer as a 64-bit value; false when the value is no integer or out of that range.
bool IntegerOf(const Json& value, int64_t& out)
{
    // nlohmann keeps large positive numbers as unsigned. Values above the int64 maximum are
    // rejected here rather than wrapped to negatives.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    // Only integers reach this point; a floating value fails even when it is whole, such as 3.0.
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    return false;
}

// Both bounds are inclusive. For example, 300 read as a byte fails with "300 is outside 0 .. 255".
int64_t ReadRange(const Json& value, const std::string& path, int64_t low, int64_t high)
{
    int64_t n = 0;
    if (!IntegerOf(value, n))
        FailAt(path, "must be an integer");
    if (n < low || n > high)
        FailAt(path, std::to_string(n) + " is outside " + std::to_string(low) + " .. " + std::to_string(high));
    return n;
}

uint32_t ParseHexColour(const std::string& text, const std::string& path)
{
    // Needs a 0x or 0X prefix followed by one to eight digits, so the value fits 32 bits. "0x"
    // alone fails because the size must exceed 2.
    const bool prefixed = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (!prefixed || text.size() > 10)
        FailAt(path, "\"" + text + "\" is not a colour (an integer or \"0x00BBGGRR\")");
    uint32_t colour = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            FailAt(path, "\"" + text + "\" is not a colour (an integer or \"0x00BBGGRR\")");
        // Each digit shifts in four bits: "0xFF" gives 0xFF, and "0x0000FF00" gives 0xFF00.
        colour = colour << 4 | static_cast<uint32_t>(digit);
    }
    return colour;
}

}  // namespace

void FailAt(const std::string& path, const std::string& reason)
{
    throw FieldError{path, reason};
}

std::string Indexed(const std::string& path, size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

std::string Member(const std::string& path, std::string_view key)
{
    // An empty path marks the top level, so no leading dot is added: Member("", "items") gives
    // "items".
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void RequireObject(const Json& value, const std::string& path)
{
    if (!value.is_object())
        FailAt(path, "must be an object");
}

void RequireArray(const Json& value, const std::string& path)
{
    if (!value.is_array())
        FailAt(path, "must be an array");
}

int32_t ReadInt32(const Json& value, const std::string& path)
{
    // The narrowing cast loses nothing, because ReadRange has already held the value to the int32
    // range.
    return static_cast<int32_t>(
        ReadRange(value, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t ReadColour(const Json& value, const std::string& path)
{
    // A string is read only as hex with a prefix, so a decimal number written as a string fails.
    if (value.is_string())
        return ParseHexColour(value.get<std::string>(), path);
    // Negative values are the system colours of the player's platform; they keep their bit pattern.
    return static_cast<uint32_t>(
        ReadRange(value, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()));
}

uint8_t ReadByte(const Json& value, const std::string& path)
{
    return static_cast<uint8_t>(ReadRange(value, path, 0, 255));
}

bool ReadFlag(const Json& value, const std::string& path)
{
    if (!value.is_boolean())
        FailAt(path, "must be true or false");
    return value.get<bool>();
}

// The size limit is checked after encoding, because UTF-8 may use several bytes for a character
// that Windows-1252 stores in one: "é" is two bytes in UTF-8 and one here.
std::string ReadText(const Json& value, const std::string& path, int maxBytes)
{
    if (!value.is_string())
        FailAt(path, "must be a string");
    std::string bytes;
    // When encoding reports a code point, it is the one that has no Windows-1252 byte, and it is
    // named in the message.
    if (const auto bad = EncodeCp1252(value.get_ref<const std::string&>(), bytes))
        FailAt(path, CodePointName(*bad) + " has no Windows-1252 byte");
    if (bytes.size() > static_cast<size_t>(maxBytes))
        FailAt(path, std::to_string(bytes.size()) + " bytes, at most " + std::to_string(maxBytes) + " fit");
    return bytes;
}

std::string ReadByteValues(const Json& value, const std::string& path, int maxBytes)
{
    RequireArray(value, path);
    // The count is checked before any element is read, so an overlong array fails on its length
    // alone.
    if (value.size() > static_cast<size_t>(maxBytes))
        FailAt(path, std::to_string(value.size()) + " values, at most " + std::to_string(maxBytes) + " fit");
    std::string bytes;
    for (size_t i = 0; i < value.size(); ++i)
        bytes += static_cast<char>(ReadRange(value[i], Indexed(path, i), 1, 255));
    return bytes;
}

std::string ReadPath(const Json& value, const std::string& path)
{
    // Both a non-string and an empty string fail; the name is not checked against the file system
    // here.
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        FailAt(path, "must be a file name");
    return value.get<std::string>();
}

}  // namespace ss
