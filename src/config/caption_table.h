#pragma once
// Caption translation. A show's "Captions" text translates the captions of every window: lines
// "key=value" grouped under lines that name a group (any line without "="). Only the pairs of one
// group are kept; the windows look their design captions up as keys.
//
// Keys and values are the package's bytes (Windows-1252); a line break inside a caption is
// written "#13" in the text.

#include <string>
#include <string_view>
#include <unordered_map>

namespace ss {

// The group of the screen saver's windows.
inline constexpr std::string_view kCaptionGroup = "Screen Saver";

class CaptionTable {
public:
    // An empty table: every caption stays as designed.
    CaptionTable() = default;

    // BuildCaptionTable. Lines end at CR LF, LF or CR. Before the first group line the group is
    // empty. A pair is key = the text before its first "=", value = the text after it; it is kept
    // when `group` is empty or equals the current group exactly. Of pairs with the same key the
    // first counts.
    static CaptionTable Build(std::string_view text, std::string_view group);

    // Translate: the value of `key` with every "#13" turned into a line break ("\n"); the key
    // itself when it is not in the table. A line break in the key (CR LF or LF) is looked up as
    // "#13".
    std::string Translate(std::string_view key) const;

    bool Empty() const { return pairs_.empty(); }

private:
    std::unordered_map<std::string, std::string> pairs_;
};

}  // namespace ss
