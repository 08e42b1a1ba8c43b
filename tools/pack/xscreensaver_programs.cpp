#include "xscreensaver_programs.h"

#include <sstream>
#include <vector>

namespace ss {
namespace {

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool Continues(const std::string& line)
{
    return !line.empty() && line.back() == '\\';
}

// Each entry but the last ends in "\n\": the escaped line break, and the value goes on.
std::string EntryLine(const std::string& entry, bool last)
{
    return "  " + entry + (last ? "  \\n" : "  \\n\\");
}

// The line where the list starts ("programs:" or "*programs:") and the one after its last.
bool FindList(const std::vector<std::string>& lines, const std::string& name, size_t& begin, size_t& end)
{
    for (begin = 0; begin < lines.size(); ++begin)
        if (lines[begin].rfind(name, 0) == 0)
            break;
    if (begin == lines.size())
        return false;
    end = begin;
    while (end < lines.size() && Continues(lines[end]))
        ++end;
    end = std::min(end + 1, lines.size());
    return true;
}

}  // namespace

std::string ProgramLines(const std::string& appDefaults)
{
    const std::vector<std::string> lines = SplitLines(appDefaults);
    size_t begin = 0, end = 0;
    if (!FindList(lines, "*programs:", begin, end))
        return {};
    std::string out;
    for (size_t i = begin + 1; i < end; ++i)
        out += lines[i] + "\n";
    return out;
}

std::string AddProgram(const std::string& fileText, const std::string& entry, const std::string& showPath,
                       const std::string& systemPrograms)
{
    std::vector<std::string> lines = SplitLines(fileText);
    size_t begin = 0, end = 0;
    if (!FindList(lines, "programs:", begin, end)) {
        std::string out = fileText;
        if (!out.empty() && out.back() != '\n')
            out += '\n';
        return out + "programs:\t\\\n" + EntryLine(entry, systemPrograms.empty()) + "\n" + systemPrograms;
    }
    // A list held on its one line: its entry moves to a line of its own after ours.
    if (!Continues(lines[begin])) {
        const std::string value = lines[begin].substr(std::string("programs:").size());
        lines[begin] = "programs:\t\\";
        lines.insert(lines.begin() + long(begin) + 1, value);
        ++end;
    }
    // The same show installed before: its entry goes (a single-quoted path as we write it).
    const std::string mark = "--package '" + showPath + "'";
    for (size_t i = end; i-- > begin + 1;) {
        if (lines[i].find(mark) == std::string::npos)
            continue;
        const bool last = !Continues(lines[i]);
        lines.erase(lines.begin() + long(i));
        --end;
        // The entry before it now ends the list.
        if (last && i - 1 > begin && Continues(lines[i - 1]))
            lines[i - 1].pop_back();
    }
    lines.insert(lines.begin() + long(begin) + 1, EntryLine(entry, end == begin + 1));
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

}  // namespace ss
