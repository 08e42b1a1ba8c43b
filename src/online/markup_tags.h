#pragma once
// Reading the attributes of a markup tag. Attributes are found by searching the upper-cased tag
// text for their name; the value is the text between the next two double quotes.

#include "core/bitmap32.h"

#include <optional>
#include <string>
#include <string_view>

namespace ss {

struct MarkupTag {
    std::string_view Text;  // as written, from "<" to ">"
    std::string Upper;      // the same, upper case
    explicit MarkupTag(std::string_view text);

    // The quoted value after `name` (upper case), as written; nothing without two quotes after it.
    std::optional<std::string_view> Value(std::string_view name) const;
    // The decimal number at the start of the quoted value; nothing when it has no digit.
    std::optional<int> Number(std::string_view name) const;
    // SIZE: after the "=", the quote being optional.
    std::optional<int> Size() const;
};

// "#RRGGBB", a colour name ("clRed", "clNavy", ...) or a system colour name ("clHighlight",
// ...); any other name is black. 0xFFRRGGBB.
Color32 MarkupColour(std::string_view value);

// Decimal digits at the start of `text`; nothing when there is none.
std::optional<int> LeadingNumber(std::string_view text);

}  // namespace ss
