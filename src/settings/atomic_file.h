#pragma once
// Replacing a file so that readers and a crash see either the old or the new contents, never a mix:
// the bytes go to a temporary file in the same folder, reach the disk, and are then renamed over
// the target.

#include <filesystem>
#include <string_view>

namespace ss {

// Throws SettingsError naming the path; the target is unchanged when it throws.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace ss
