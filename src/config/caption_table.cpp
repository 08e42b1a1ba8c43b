/*
 * Splits the captions text into lines, keeps the key=value pairs of one group in a map, and
 * answers lookups by turning line breaks into "#13" and back. Build walks the text once and tracks
 * the last group line it has seen.
 */
#include "config/caption_table.h"

namespace ss {
namespace {

constexpr std::string_view kLineBreakCode = "#13";

// The next line of `text` from `pos`, which moves past its line break.
std::string_view NextLine(std::string_view text, size_t& pos)
{
    const size_t end = text.find_first_of("\r\n", pos);
    const std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    // Without a break the line runs to the end of the text. A CR LF pair is skipped as one break,
    // and a lone CR or LF as one character.
    if (end == std::string_view::npos)
        pos = text.size();
    else
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    return line;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    size_t pos = 0;
    for (size_t found; (found = text.find(from, pos)) != std::string_view::npos; pos = found + from.size()) {
        out.append(text.substr(pos, found - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

CaptionTable CaptionTable::Build(std::string_view text, std::string_view group)
{
    CaptionTable table;
    std::string_view currentGroup;
    for (size_t pos = 0; pos < text.size();) {
        const std::string_view line = NextLine(text, pos);
        const size_t equals = line.find('=');
        // A line with "=" never changes the group, even when its key is empty. Because emplace
        // does not replace, the first value of a repeated key wins.
        if (equals == std::string_view::npos)
            currentGroup = line;
        else if (group.empty() || currentGroup == group)
            table.pairs_.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return table;
}

std::string CaptionTable::Translate(std::string_view key) const
{
    if (pairs_.empty())
        return std::string(key);
    // CR LF is coded first so that it becomes one "#13" rather than a stray CR before "#13"; for
    // example "a\r\nb" is looked up as "a#13b".
    const std::string coded = ReplaceAll(ReplaceAll(key, "\r\n", kLineBreakCode), "\n", kLineBreakCode);
    const auto found = pairs_.find(coded);
    if (found == pairs_.end())
        return std::string(key);
    return ReplaceAll(found->second, kLineBreakCode, "\n");
}

}  // namespace ss
