#pragma once
// The per-user settings store on disk: one folder per key under the settings folder (nested like
// the key path, names from KeyFolderName) holding the key's values in one text file (settings_file.h).
//
// Each values file is read once and its values then come from memory, until the store itself
// changes a value or a key. A values file that cannot be read or parsed is reported with its path
// and line, in the error and as one line to the diagnostics stream, and is never replaced: writes
// to that key fail until someone repairs or removes the file.

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "settings/settings_store.h"

namespace ss {

// Larger values files are refused as corrupt rather than read into memory.
constexpr size_t kMaxValuesFileSize = 16 << 20;

class FileSettingsStore final : public SettingsStore {
public:
    // An empty folder stands for none: every key reads as missing and every write fails. Writes
    // never go to a folder relative to the working directory by accident.
    explicit FileSettingsStore(std::filesystem::path folder, std::ostream& diagnostics = std::cerr);

    bool KeyExists(std::string_view key) const override;
    void CreateKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    std::vector<std::string> SubKeys(std::string_view key) const override;

    std::vector<std::string> ValueNames(std::string_view key) const override;
    std::optional<SettingsValue> ReadValue(std::string_view key, std::string_view name) const override;
    void WriteValues(std::string_view key, const std::vector<NamedValue>& values) override;
    void DeleteValue(std::string_view key, std::string_view name) override;

    static constexpr const char* kValuesFileName = ".values";

private:
    using Values = std::shared_ptr<const std::vector<NamedValue>>;
    // A values file as first read: its values, or why there are none.
    struct ReadFile {
        Values values;
        std::string error;
    };

    // Nothing when the key cannot exist: no settings folder, or a component too long to be stored.
    std::optional<std::filesystem::path> FolderOf(std::string_view key) const;
    std::filesystem::path WritableFolderOf(std::string_view key) const;
    static ReadFile ReadValuesFile(const std::filesystem::path& path);
    Values ReadValuesIn(const std::filesystem::path& folder) const;
    void WriteValuesIn(const std::filesystem::path& folder, const std::vector<NamedValue>& values);
    void ForgetReadFiles();

    std::filesystem::path root_;
    std::ostream& diagnostics_;
    mutable std::mutex readFilesMutex_;
    mutable std::map<std::filesystem::path, ReadFile> readFiles_;  // by values file
};

}  // namespace ss
