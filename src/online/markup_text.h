#pragma once
// The markup of news descriptions before it is laid out: entities, the "<#" escape and line
// breaks; and the ampersand rule of the text primitive that draws each word.

#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Replaces the entities &amp; (by "&&", which shows one "&"), &quot;, &sect;, &permil;, &reg;,
// &copy;, &para;, &trade;, &euro; and &mdash; (by "-"), in any letter case, until none is left
// (a replacement can complete another: "&amp;quot;" becomes a quote); drops the "<" of the first
// "<#" and the first ">" after it; drops line feeds and turns carriage returns into "<BR>".
// Other entities stay as written.
std::string PrepareMarkup(std::string_view markup);

// One word as the text primitive shows it: "&&" is one "&", a lone "&" is not shown and
// underlines the character after it; tabs become spaces.
struct ShownRun {
    std::string Text;
    bool Underlined = false;
};
std::vector<ShownRun> ShownRuns(std::string_view word);

}  // namespace ss
