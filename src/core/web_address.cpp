#include "core/web_address.h"

#include <algorithm>
#include <cctype>

namespace ss {
namespace {

constexpr std::string_view kWebPrefix = "http://";
constexpr std::string_view kSecureWebPrefix = "https://";

// Compares only the prefix's length, byte by byte, with ASCII letter case ignored.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "scheme:" at the start, as RFC 3986 spells a scheme, unless a port number follows the colon
// ("example.com:8080" is a host and a port).
bool NamesOtherScheme(std::string_view text)
{
    if (text.empty() || !IsAsciiLetter(text[0]))
        return false;
    size_t i = 1;
    while (i < text.size() &&
           (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    // "mailto:x" stops on the colon with a letter after it, so it names a scheme; so does "C:\x".
    // In "example.com:8080" a digit follows the colon, so the text is taken as a host and gets the
    // web prefix.
    return i < text.size() && text[i] == ':' && !(i + 1 < text.size() && IsAsciiDigit(text[i + 1]));
}

bool HasSpaceOrControl(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes at or above 0x80 pass, so UTF-8 text in a path stays allowed.
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool IsHostChar(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_';
}

// The host of "scheme://[user@]host[:port][/...]": a name or IPv4 address, or an IPv6 address
// in brackets; the port, when given, only digits.
bool HasValidHost(std::string_view address, size_t authorityStart)
{
    std::string_view authority = address.substr(authorityStart);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The last '@' ends the user part, so "a@b@host" leaves "host".
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    // A bracketed host may hold only hex digits, ':' and '.'; whatever follows ']' is the port, so
    // "[::1]:80" gives host "::1" and port ":80".
    if (host.starts_with('[')) {
        const size_t close = host.find(']');
        if (close == std::string_view::npos)
            return false;
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (host.empty() || !std::ranges::all_of(host, [](char c) {
                return IsAsciiDigit(c) || c == ':' || c == '.' || (std::tolower(c) >= 'a' && std::tolower(c) <= 'f');
            }))
            return false;
    } else {
        // Without brackets the first colon starts the port, so "host:80:90" gets port ":80:90",
        // which the digit check refuses.
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty() || !std::ranges::all_of(host, IsHostChar))
            return false;
    }
    if (port.empty())
        return true;
    // A bare "host:" is refused, as is any non-digit after the colon.
    return port.size() > 1 && port[0] == ':' && std::all_of(port.begin() + 1, port.end(), IsAsciiDigit);
}

}  // namespace

std::optional<std::string> WebAddress(std::string_view text)
{
    std::string address;
    if (StartsWithNoCase(text, kWebPrefix) || StartsWithNoCase(text, kSecureWebPrefix)) {
        address = text;
    } else {
        if (NamesOtherScheme(text))
            return std::nullopt;
        address = std::string(kWebPrefix) + std::string(text);
    }
    if (HasSpaceOrControl(address))
        return std::nullopt;
    // Both branches leave "://" in the address, and its first match is the prefix, so this index
    // always points just past it.
    const size_t authority = address.find("://") + 3;
    if (!HasValidHost(address, authority))
        return std::nullopt;
    return address;
}

}  // namespace ss
