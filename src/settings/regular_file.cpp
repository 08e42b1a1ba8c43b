/*
 * Wraps RegularFile's read so that a missing file gives nothing and every other open or read
 * failure becomes a SettingsError carrying the original message.
 */
#include "settings/regular_file.h"

#include "core/regular_file.h"
#include "settings/settings_store.h"

namespace ss {

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, size_t maxSize)
{
    try {
        return RegularFile(path.string()).ReadAll(path.string(), maxSize);
    } catch (const FileOpenError& e) {
        if (e.Code() == std::errc::no_such_file_or_directory)
            return std::nullopt;
        throw SettingsError(e.what());
    } catch (const std::runtime_error& e) {
        throw SettingsError(e.what());
    }
}

}  // namespace ss
