/*
 * Keeps the shared name=value lines through which the overlays coordinate. A line matches when its
 * text before the first '=' equals the name, with ASCII letters compared regardless of case.
 */
#include "package/overlay_data_provider.h"

#include <algorithm>

namespace ss {

namespace {

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool LineHasName(const std::string& line, const std::string& name)
{
    const size_t eq = line.find('=');
    // In a line with no '=', the whole line is its name; GetValue then returns "" for it.
    const std::string_view lineName = std::string_view(line).substr(0, eq);
    return lineName.size() == name.size() && std::equal(lineName.begin(), lineName.end(), name.begin(),
                                                        [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

}  // namespace

std::string TOverlayDataProvider::GetValue(const std::string& name) const
{
    for (const std::string& line : SharedValues) {
        if (LineHasName(line, name)) {
            const size_t eq = line.find('=');
            return eq == std::string::npos ? std::string() : line.substr(eq + 1);
        }
    }
    return {};
}

void TOverlayDataProvider::SetValue(const std::string& name, const std::string& value)
{
    for (std::string& line : SharedValues) {
        if (LineHasName(line, name)) {
            // The line is rewritten with the caller's spelling of the name. Later lines with the
            // same name are left as they are and are never read.
            line = name + "=" + value;
            return;
        }
    }
    SharedValues.push_back(name + "=" + value);
}

}  // namespace ss
