#pragma once
// Key paths and the folder names that hold them. A key path comes partly from the package (the
// saver title), so each of its components becomes one percent-encoded folder name: no component
// can name a parent, a separator or a hidden file, and so no key can reach outside the store.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// The longest folder name the file systems we run on accept.
constexpr size_t kMaxFolderNameLength = 255;

// Components between backslashes, empty ones dropped ("\A\\B\" gives A, B).
std::vector<std::string> SplitKeyPath(std::string_view key);

// Percent-encoded component with a leading '.' encoded too, so "." and ".." never appear
// and names starting with '.' stay free for the store's own files.
std::string KeyFolderName(std::string_view component);
// The component a folder name stands for; nothing when the name is not one KeyFolderName makes.
std::optional<std::string> KeyNameFromFolder(std::string_view folderName);

}  // namespace ss
