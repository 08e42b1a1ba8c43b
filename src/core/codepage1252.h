#pragma once
// Package texts are stored in the system code page of the machines the shows were made for,
// Windows-1252; the desktop and the authoring tool speak UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace ss {

// Appends the Windows-1252 bytes of utf8 to out. Returns the first code point that has no
// Windows-1252 byte (U+FFFD for malformed UTF-8), or nothing when every character converted.
std::optional<char32_t> EncodeCp1252(std::string_view utf8, std::string& out);

// Every byte has a meaning: the five bytes Windows-1252 leaves undefined decode to the C1
// control of the same value, so that decoding and encoding round-trip.
std::string DecodeCp1252(std::string_view bytes);

}  // namespace ss
