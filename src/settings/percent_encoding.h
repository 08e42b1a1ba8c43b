#pragma once
// Bytes outside [A-Za-z0-9 ._-] written as %XX, so that any byte string fits in a line of text
// or in a file name without a separator, a line break or a control character.

#include <optional>
#include <string>
#include <string_view>

namespace ss {

std::string PercentEncode(std::string_view bytes);
// Nothing when the text holds a byte outside the plain set or a % not followed by two hex digits.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace ss
