#pragma once
// Reading a whole file that must be a regular one. The settings folder is the user's to fill: a
// FIFO, a device or a folder where a values file belongs is refused before any read could block
// on it or run without end.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace ss {

// Nothing when the file does not exist. Throws SettingsError naming the path and the reason when
// it is not a regular file, is larger than maxSize bytes or cannot be read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxSize);

}  // namespace ss
