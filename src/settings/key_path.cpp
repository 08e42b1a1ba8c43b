/*
 * Maps backslash-separated key paths to folder names and back, through percent encoding with a
 * leading dot escaped as well.
 */
#include "settings/key_path.h"

#include "settings/percent_encoding.h"

namespace ss {

std::vector<std::string> SplitKeyPath(std::string_view key)
{
    std::vector<std::string> components;
    while (!key.empty()) {
        const size_t end = key.find('\\');
        const std::string_view component = key.substr(0, end);
        if (!component.empty())
            components.emplace_back(component);
        // On npos the rest is the last component; otherwise the backslash is skipped too, so
        // consecutive backslashes give empty components, which are dropped.
        key.remove_prefix(end == std::string_view::npos ? key.size() : end + 1);
    }
    return components;
}

std::string KeyFolderName(std::string_view component)
{
    std::string name = PercentEncode(component);
    // PercentEncode leaves '.' plain, so a leading one is replaced here: ".." becomes "%2E.".
    if (name.starts_with('.'))
        name.replace(0, 1, "%2E");
    return name;
}

std::optional<std::string> KeyNameFromFolder(std::string_view folderName)
{
    std::optional<std::string> component = PercentDecode(folderName);
    // Only the one spelling KeyFolderName produces maps back, or two folders could claim one key.
    if (!component || component->empty() || KeyFolderName(*component) != folderName)
        return std::nullopt;
    return component;
}

}  // namespace ss
