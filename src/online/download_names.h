#pragma once
// File names for what a show downloads. The names come from addresses in a list the show's
// author publishes, so they are treated as hostile: a name must stay a plain file inside the
// show's own folder.

#include <optional>
#include <string>
#include <string_view>

namespace ss {

// Each of / \ : * ? " < > | becomes "_"; every other character stays.
std::string SanitizeFileName(std::string_view text);

// The name a download is stored under: SanitizeFileName of `fileName`, refused (nothing) when it
// is "", "." or "..", starts with a dot (a hidden file, or one of those two), holds a control
// character, or is longer than a file name may be.
std::optional<std::string> DownloadName(std::string_view fileName);

// The extension of a name, dot included ("" without one).
std::string ExtensionOf(std::string_view name);

}  // namespace ss
