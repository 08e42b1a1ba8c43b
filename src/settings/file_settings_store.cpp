/*
 * Stores settings as one folder per key under root_, each holding a values file. Reads go from
 * KeyExists through FolderOf to ReadValuesIn, which parses each values file once and keeps the
 * result, or its error, in readFiles_ under a mutex. Writes go through WriteValuesIn, which
 * replaces the file atomically and then empties the whole cache so the next read sees the disk
 * again. Changes read the current file first, so an unparsable file makes them throw instead of
 * being overwritten.
 */
#include "settings/file_settings_store.h"

#include <algorithm>
#include <system_error>

#include "settings/atomic_file.h"
#include "settings/key_path.h"
#include "settings/regular_file.h"
#include "settings/settings_file.h"

namespace fs = std::filesystem;

namespace ss {
namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, const std::error_code& error)
{
    throw SettingsError("cannot " + what + " " + path.string() + ": " + error.message());
}

// A template so one lookup serves both the cached const vector and a mutable copy; it returns
// end() when no value has that name and the first match if names repeat.
template <typename NamedValues>
auto FindValue(NamedValues& values, std::string_view name)
{
    return std::find_if(values.begin(), values.end(), [&](const NamedValue& v) { return v.first == name; });
}

}  // namespace

FileSettingsStore::FileSettingsStore(fs::path folder, std::ostream& diagnostics)
    : root_(std::move(folder)),
      diagnostics_(diagnostics)
{}

// Each component becomes its encoded folder name; e.g. key "\A\B" under root /r gives /r/A/B, and
// the root key "" gives root_ itself. An encoded name longer than 255 characters makes the key
// unreachable rather than an error.
std::optional<fs::path> FileSettingsStore::FolderOf(std::string_view key) const
{
    if (root_.empty())
        return std::nullopt;
    fs::path folder = root_;
    for (const std::string& component : SplitKeyPath(key)) {
        const std::string name = KeyFolderName(component);
        if (name.size() > kMaxFolderNameLength)
            return std::nullopt;
        folder /= name;
    }
    return folder;
}

// Like FolderOf, but each case where FolderOf gives nothing throws instead, so writers report why
// the key cannot be stored.
fs::path FileSettingsStore::WritableFolderOf(std::string_view key) const
{
    if (root_.empty())
        throw SettingsError("cannot store settings: there is no settings folder "
                            "(neither XDG_CONFIG_HOME nor HOME names an absolute folder)");
    std::optional<fs::path> folder = FolderOf(key);
    if (!folder)
        throw SettingsError("settings key name too long to store: \"" + std::string(key) + "\"");
    return *folder;
}

// A missing file reads as an empty value list, not as an error. Parse errors become "path:line:
// reason" and read errors keep SettingsError's message; both are returned for caching, not thrown.
FileSettingsStore::ReadFile FileSettingsStore::ReadValuesFile(const fs::path& path)
{
    try {
        std::optional<std::string> text = ReadRegularFile(path, kMaxValuesFileSize);
        auto values = std::make_shared<const std::vector<NamedValue>>(text ? ParseSettingsFile(*text)
                                                                           : std::vector<NamedValue>());
        return {std::move(values), {}};
    } catch (const SettingsFileError& e) {
        return {nullptr, path.string() + ":" + std::to_string(e.Line()) + ": " + e.Reason()};
    } catch (const SettingsError& e) {
        return {nullptr, e.what()};
    }
}

FileSettingsStore::Values FileSettingsStore::ReadValuesIn(const fs::path& folder) const
{
    const fs::path path = folder / kValuesFileName;
    // The lock covers lookup and read together, so concurrent readers of one file read and report
    // it once. Failures are cached as well: the diagnostic line is written on the first read only,
    // and later calls rethrow the stored message until the cache is emptied.
    const std::lock_guard lock(readFilesMutex_);
    auto known = readFiles_.find(path);
    if (known == readFiles_.end()) {
        ReadFile file = ReadValuesFile(path);
        if (!file.values)
            diagnostics_ << "screenshow: " << file.error << std::endl;
        known = readFiles_.emplace(path, std::move(file)).first;
    }
    if (!known->second.values)
        throw SettingsError(known->second.error);
    return known->second.values;
}

void FileSettingsStore::WriteValuesIn(const fs::path& folder, const std::vector<NamedValue>& values)
{
    // Every cached file is dropped, not only this one.
    WriteFileAtomically(folder / kValuesFileName, FormatSettingsFile(values));
    ForgetReadFiles();
}

void FileSettingsStore::ForgetReadFiles()
{
    const std::lock_guard lock(readFilesMutex_);
    readFiles_.clear();
}

bool FileSettingsStore::KeyExists(std::string_view key) const
{
    std::optional<fs::path> folder = FolderOf(key);
    if (!folder)
        return false;
    std::error_code error;
    // A missing folder, or a file standing where a folder of the path should be, means the key
    // does not exist; any other status error throws. A key whose path names a regular file also
    // reads as missing.
    const fs::file_status status = fs::status(*folder, error);
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        Fail("open", *folder, error);
    return fs::is_directory(status);
}

void FileSettingsStore::CreateKey(std::string_view key)
{
    const fs::path folder = WritableFolderOf(key);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        Fail("create", folder, error);
}

void FileSettingsStore::DeleteKey(std::string_view key)
{
    // An empty or all-backslash key splits to nothing and would name root_ itself, so it is
    // refused before remove_all.
    if (SplitKeyPath(key).empty())
        throw SettingsError("the root settings key cannot be deleted");
    std::optional<fs::path> folder = FolderOf(key);
    if (!folder)
        return;
    std::error_code error;
    fs::remove_all(*folder, error);
    // The cache is emptied even when remove_all fails partway, since some folders may already be
    // gone.
    ForgetReadFiles();
    if (error)
        Fail("delete", *folder, error);
}

std::vector<std::string> FileSettingsStore::SubKeys(std::string_view key) const
{
    std::vector<std::string> names;
    if (!KeyExists(key))
        return names;
    // KeyExists returned true, so FolderOf gives a folder here. Entries that are not folders,
    // cannot be checked, or have names KeyNameFromFolder rejects (such as the values file) are
    // skipped; sorting makes the order independent of the file system.
    const fs::path folder = *FolderOf(key);
    std::error_code error;
    // An iteration error ends the loop and is thrown after it.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        if (std::optional<std::string> name = KeyNameFromFolder(it->path().filename().string()))
            names.push_back(std::move(*name));
    }
    if (error)
        Fail("list", folder, error);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FileSettingsStore::ValueNames(std::string_view key) const
{
    std::vector<std::string> names;
    if (!KeyExists(key))
        return names;
    // Names come in the order the values file holds them.
    for (const NamedValue& value : *ReadValuesIn(*FolderOf(key)))
        names.push_back(value.first);
    return names;
}

std::optional<SettingsValue> FileSettingsStore::ReadValue(std::string_view key, std::string_view name) const
{
    if (!KeyExists(key))
        return std::nullopt;
    const Values values = ReadValuesIn(*FolderOf(key));
    auto found = FindValue(*values, name);
    if (found == values->end())
        return std::nullopt;
    return found->second;
}

void FileSettingsStore::WriteValues(std::string_view key, const std::vector<NamedValue>& values)
{
    // CreateKey makes the folder chain first; a key without a values file then reads as an empty
    // list.
    CreateKey(key);
    const fs::path folder = WritableFolderOf(key);
    // Read first: a values file we cannot parse must fail the write, not be replaced by it.
    std::vector<NamedValue> stored = *ReadValuesIn(folder);
    // Existing names are updated in place and keep their position; new names are appended in the
    // given order.
    for (const NamedValue& value : values) {
        auto found = FindValue(stored, value.first);
        if (found != stored.end())
            found->second = value.second;
        else
            stored.push_back(value);
    }
    WriteValuesIn(folder, stored);
}

void FileSettingsStore::DeleteValue(std::string_view key, std::string_view name)
{
    // A missing key or name leaves the values file unwritten.
    if (!KeyExists(key))
        return;
    const fs::path folder = *FolderOf(key);
    std::vector<NamedValue> stored = *ReadValuesIn(folder);
    auto found = FindValue(stored, name);
    if (found == stored.end())
        return;
    stored.erase(found);
    WriteValuesIn(folder, stored);
}

}  // namespace ss
