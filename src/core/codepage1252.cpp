/*
 * Converts between UTF-8 and Windows-1252. Encoding reads one UTF-8 sequence at a time with
 * NextCodePoint and maps it to a byte with ByteOf, which passes Latin-1 values straight through
 * and searches the 32-entry table for the rest. Decoding maps each byte through CodePointOf and
 * writes it with AppendUtf8.
 */
#include "core/codepage1252.h"

#include <array>
#include <cstdint>

namespace ss {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t kMalformed = 0xFFFD;

char32_t CodePointOf(uint8_t byte)
{
    // Only bytes 0x80..0x9F go through the table; every other byte is its own code point.
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

std::optional<uint8_t> ByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<uint8_t>(cp);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<uint8_t>(0x80 + i);
    return std::nullopt;
}

// Reads one UTF-8 sequence at text[pos] and advances pos; kMalformed for anything invalid.
char32_t NextCodePoint(std::string_view text, size_t& pos)
{
    const auto lead = static_cast<uint8_t>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx take one, two or three continuation bytes. A
    // stray continuation byte or 0xF8 and above is malformed.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kMalformed;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || (static_cast<uint8_t>(text[pos]) & 0xC0) != 0x80)
            return kMalformed;
        cp = (cp << 6) | (static_cast<uint8_t>(text[pos++]) & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogates. For example, C0 80 builds 0,
    // which is below the minimum 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kMalformed;
    return cp;
}

void AppendUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::optional<char32_t> EncodeCp1252(std::string_view utf8, std::string& out)
{
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = NextCodePoint(utf8, pos);
        // For example, C3 A9 builds (0x03 << 6) | 0x29 = 0xE9, which ByteOf returns as byte 0xE9.
        // A literal U+FFFD in the input is reported the same way as malformed input.
        const auto byte = cp == kMalformed ? std::nullopt : ByteOf(cp);
        if (!byte)
            return cp;
        out += static_cast<char>(*byte);
    }
    return std::nullopt;
}

std::string DecodeCp1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(CodePointOf(static_cast<uint8_t>(c)), out);
    return out;
}

}  // namespace ss
