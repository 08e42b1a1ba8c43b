/*
 * Reads what a markup tag says. MarkupTag keeps the tag as written beside an upper-cased copy of
 * the same length, so a position found by a case-blind search in the copy also indexes the
 * original, and values come back with their letter case. Value finds a quoted value, Number and
 * Size turn digits into an int through LeadingNumber, and MarkupColour turns a value into an
 * opaque colour. No call depends on another having run first. A MarkupTag only views its Text,
 * which must outlive it.
 */
#include "online/markup_tags.h"

#include "render/system_colours.h"

#include <array>
#include <cctype>
#include <climits>

namespace ss {

// Upper is built byte by byte, so it always has Text's length; Value relies on that when it cuts
// Text at positions found in Upper.
MarkupTag::MarkupTag(std::string_view text) : Text(text), Upper(text)
{
    // The cast to unsigned char keeps bytes above 0x7F, such as UTF-8, from reaching toupper as
    // negative values.
    for (char& c : Upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
}

std::optional<std::string_view> MarkupTag::Value(std::string_view name) const
{
    // The first place the name occurs anywhere in the tag is taken, so the caller must pass it in
    // upper case.
    const size_t at = Upper.find(name);
    if (at == std::string::npos)
        return std::nullopt;
    // The quote search starts after the name: for <A HREF="x.htm"> and HREF, open is the quote
    // before x and close the one after m, giving x.htm.
    const size_t open = Upper.find('"', at + name.size());
    if (open == std::string::npos)
        return std::nullopt;
    const size_t close = Upper.find('"', open + 1);
    if (close == std::string::npos)
        return std::nullopt;
    return Text.substr(open + 1, close - open - 1);
}

std::optional<int> MarkupTag::Number(std::string_view name) const
{
    const auto value = Value(name);
    // A value starting with a sign or a blank gives nothing, since LeadingNumber reads digits only
    // from the first character.
    return value ? LeadingNumber(*value) : std::nullopt;
}

std::optional<int> MarkupTag::Size() const
{
    const size_t at = Upper.find("SIZE");
    if (at == std::string::npos)
        return std::nullopt;
    // Unlike Value, the quote is optional: <FONT SIZE=12> and SIZE="12" both give 12; anything
    // between SIZE and the "=" is skipped.
    const size_t equals = Upper.find('=', at + 4);
    if (equals == std::string::npos)
        return std::nullopt;
    std::string_view rest = std::string_view(Upper).substr(equals + 1);
    if (!rest.empty() && rest[0] == '"')
        rest.remove_prefix(1);
    return LeadingNumber(rest);
}

std::optional<int> LeadingNumber(std::string_view text)
{
    long long n = 0;
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
        // Clamped at INT_MAX at each digit, so n stays at most INT_MAX and n * 10 never overflows
        // long long; 99999999999 comes back as INT_MAX.
        n = std::min<long long>(n * 10 + (text[digits] - '0'), INT_MAX);
        ++digits;
    }
    // Empty text or a first non-digit gives nothing rather than 0.
    if (digits == 0)
        return std::nullopt;
    return int(n);
}

Color32 MarkupColour(std::string_view value)
{
    auto hex = [](char c) -> int {
        c = char(std::toupper(static_cast<unsigned char>(c)));
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    // Exactly the six characters after '#' must be hex digits; a shorter or bad value is black,
    // and anything after the sixth is ignored: "#1a2B3c" gives 0xFF1A2B3C.
    if (!value.empty() && value[0] == '#') {
        Color32 rgb = 0;
        for (size_t i = 1; i <= 6; ++i) {
            // Reading past the end counts as a bad digit, which keeps value[i] in range.
            const int h = i < value.size() ? hex(value[i]) : -1;
            if (h < 0)
                return 0xFF000000;
            rgb = rgb << 4 | Color32(h);
        }
        return 0xFF000000 | rgb;
    }
    // Names are compared lower-cased against lower-case tables, so "clNavy" and "CLNAVY" match
    // alike.
    std::string name(value);
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    struct Named {
        std::string_view Name;
        Color32 Rgb;
    };
    static constexpr std::array<Named, 16> kNamed{{{"clred", 0xFF0000},
                                                   {"clblack", 0x000000},
                                                   {"clblue", 0x0000FF},
                                                   {"clgreen", 0x008000},
                                                   {"claqua", 0x00FFFF},
                                                   {"clyellow", 0xFFFF00},
                                                   {"clfuchsia", 0xFF00FF},
                                                   {"clwhite", 0xFFFFFF},
                                                   {"cllime", 0x00FF00},
                                                   {"clsilver", 0xC0C0C0},
                                                   {"clgray", 0x808080},
                                                   {"clolive", 0x808000},
                                                   {"clnavy", 0x000080},
                                                   {"clpurple", 0x800080},
                                                   {"clteal", 0x008080},
                                                   {"clmaroon", 0x800000}}};
    for (const Named& n : kNamed)
        if (name == n.Name)
            return 0xFF000000 | n.Rgb;
    // The system colours in the order of their indices, from 1.
    static constexpr std::array<std::string_view, 24> kSystem{"clbackground",
                                                              "clactivecaption",
                                                              "clinactivecaption",
                                                              "clmenu",
                                                              "clwindow",
                                                              "clwindowframe",
                                                              "clmenutext",
                                                              "clwindowtext",
                                                              "clcaptiontext",
                                                              "clactiveborder",
                                                              "clinactiveborder",
                                                              "clappworkspace",
                                                              "clhighlight",
                                                              "clhighlighttext",
                                                              "clbtnface",
                                                              "clbtnshadow",
                                                              "clgraytext",
                                                              "clbtntext",
                                                              "clinactivecaptiontext",
                                                              "clbtnhighlight",
                                                              "cl3ddkshadow",
                                                              "cl3dlight",
                                                              "clinfotext",
                                                              "clinfobk"};
    // The position in kSystem plus one is the index passed to SystemColour, so reordering the
    // table changes the colour every later name gets.
    for (size_t i = 0; i < kSystem.size(); ++i)
        if (name == kSystem[i])
            return SystemColour(int(i) + 1);
    // A name found in neither table ends here as opaque black.
    return 0xFF000000;
}

}  // namespace ss
