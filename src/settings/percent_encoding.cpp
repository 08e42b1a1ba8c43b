/*
 * Encodes each byte outside the plain set as '%' and two upper-case hex digits. Decoding takes
 * plain bytes and %XX triples and fails on anything else.
 */
#include "settings/percent_encoding.h"

namespace ss {
namespace {

bool IsPlain(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' ||
           c == '_' || c == '-';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string PercentEncode(std::string_view bytes)
{
    // The high and low nibbles index the table: byte 0x2F gives "%2F".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (IsPlain(c)) {
            text += char(c);
        } else {
            text += '%';
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    return text;
}

std::optional<std::string> PercentDecode(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        if (IsPlain(c)) {
            bytes += char(c);
            continue;
        }
        // A '%' needs two more characters after it; e.g. "%4" at the end of the text fails.
        if (c != '%' || text.size() - i < 3)
            return std::nullopt;
        // Lower-case digits are accepted too, so "%2f" and "%2F" decode alike; KeyNameFromFolder
        // re-encodes to reject such spellings.
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
        i += 2;
    }
    return bytes;
}

}  // namespace ss
