/*
 * Rewrites a news description's raw markup before layout, and splits a word into the runs the text
 * primitive draws. PrepareMarkup replaces entities through ReplaceEntities in a single pass, then
 * applies the "<#" escape and the line-break rules. ShownRuns handles one word at a time and
 * shares no state with PrepareMarkup.
 */
#include "online/markup_text.h"

#include <array>
#include <cctype>

namespace ss {

namespace {

struct Entity {
    std::string_view Name;  // between "&" and ";"
    std::string_view Text;
};

constexpr std::array<Entity, 10> kEntities{{{"amp", "&&"},
                                            {"quot", "\""},
                                            {"sect", "\xC2\xA7"},
                                            {"permil", "\xE2\x80\xB0"},
                                            {"reg", "\xC2\xAE"},
                                            {"copy", "\xC2\xA9"},
                                            {"para", "\xC2\xB6"},
                                            {"trade", "\xE2\x84\xA2"},
                                            {"euro", "\xE2\x82\xAC"},
                                            {"mdash", "-"}}};

// Only a is lower-cased; b is compared as given, so it must be lower case, as every kEntities name
// is.
bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return true;
}

// Entity names hold neither "&" nor ";", so no two occurrences overlap and replacing them in any
// order ends with the same text: here each as soon as its ";" arrives, in one pass. The
// replacement ends without ";", so only a later ";" can complete the next one.
std::string ReplaceEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c != ';')
            continue;
        const size_t amp = out.rfind('&');
        // The nearest '&' before this ';' is taken; more than eight bytes back no entity can fit,
        // as "&permil;", the longest, spans exactly eight.
        if (amp == std::string::npos || out.size() - amp > 8)
            continue;
        // The name excludes both the '&' and the ';': for "&Euro;" it is "Euro", which SameLetters
        // matches to euro.
        const std::string_view name = std::string_view(out).substr(amp + 1, out.size() - amp - 2);
        for (const Entity& e : kEntities) {
            if (SameLetters(name, e.Name)) {
                // Replacing from the '&' to the end removes the whole entity, since the ';' is the
                // last byte of out.
                out.replace(amp, std::string::npos, e.Text);
                break;
            }
        }
    }
    return out;
}

}  // namespace

std::string PrepareMarkup(std::string_view markup)
{
    // Text without '&' holds no entity and is only copied.
    std::string text = markup.find('&') != std::string_view::npos ? ReplaceEntities(markup) : std::string(markup);
    if (const size_t hash = text.find("<#"); hash != std::string::npos) {
        // Erasing the '<' moves the '#' to hash, so the '>' search starts at the '#': "a<#b>c"
        // becomes "a#bc".
        text.erase(hash, 1);
        if (const size_t close = text.find('>', hash); close != std::string::npos)
            text.erase(close, 1);
    }
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Line feeds are dropped and carriage returns become breaks, so CR LF gives one <BR> and a
        // lone LF none.
        if (c == '\n')
            continue;
        if (c == '\r')
            out += "<BR>";
        else
            out += c;
    }
    return out;
}

std::vector<ShownRun> ShownRuns(std::string_view word)
{
    // Starts with one plain run so text before any '&' has a place; runs left empty are removed at
    // the end.
    std::vector<ShownRun> runs(1);
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '\t') {
            runs.back().Text += "        ";
        } else if (c != '&') {
            runs.back().Text += c;
        } else if (i + 1 < word.size() && word[i + 1] == '&') {
            runs.back().Text += '&';
            ++i;
        } else if (i + 1 < word.size()) {
            // The whole UTF-8 character after the "&" is underlined.
            size_t end = i + 2;
            while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
                ++end;
            runs.push_back({std::string(word.substr(i + 1, end - i - 1)), true});
            // A fresh plain run takes the text after the underlined character.
            runs.push_back({});
            // i lands on the character's last byte and the loop's ++i moves past it: "a&bc" gives
            // "a", underlined "b", "c". A '&' as the word's last byte matches no branch and is
            // dropped.
            i = end - 1;
        }
    }
    std::erase_if(runs, [](const ShownRun& r) { return r.Text.empty(); });
    return runs;
}

}  // namespace ss
