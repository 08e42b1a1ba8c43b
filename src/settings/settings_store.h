#pragma once
// The per-user settings store: a hive of keys addressed by backslash paths
// ("\Software\Pavilux\<title>\PlayList"), each holding named, typed values.
// Empty path components are ignored, so "\A\\B\" and "A\B" name the same key.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ss {

// A stored value keeps its type: a 32-bit integer or a string of arbitrary bytes.
using SettingsValue = std::variant<int32_t, std::string>;
using NamedValue = std::pair<std::string, SettingsValue>;

// Every failure of a store: unreadable or corrupt key, failed write, value of the wrong type.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool KeyExists(std::string_view key) const = 0;
    // Creates the key and any missing parents; an existing key is left as it is.
    virtual void CreateKey(std::string_view key) = 0;
    // Removes the key with its values and all its sub-keys; a missing key is no error.
    virtual void DeleteKey(std::string_view key) = 0;
    // Names of the direct sub-keys, sorted; empty for a missing key.
    virtual std::vector<std::string> SubKeys(std::string_view key) const = 0;

    // Value names in the order they were first written; empty for a missing key.
    virtual std::vector<std::string> ValueNames(std::string_view key) const = 0;
    // Nothing when the key or the value does not exist.
    virtual std::optional<SettingsValue> ReadValue(std::string_view key, std::string_view name) const = 0;
    // Sets all the values in one step (all or none are stored), creating the key when missing.
    virtual void WriteValues(std::string_view key, const std::vector<NamedValue>& values) = 0;
    // A missing key or value is no error.
    virtual void DeleteValue(std::string_view key, std::string_view name) = 0;

    void WriteValue(std::string_view key, std::string name, SettingsValue value)
    {
        WriteValues(key, {NamedValue(std::move(name), std::move(value))});
    }
};

// Typed reads: nothing when the value is missing, SettingsError when it has the other type.
std::optional<int32_t> ReadInteger(const SettingsStore& store, std::string_view key, std::string_view name);
std::optional<std::string> ReadString(const SettingsStore& store, std::string_view key, std::string_view name);

}  // namespace ss
