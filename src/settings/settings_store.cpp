/*
 * Implements the two typed reads over SettingsStore::ReadValue through one template. The template
 * tells a missing value, returned as nothing, from a value of the other variant type, which throws
 * SettingsError naming the value, the key and the expected type.
 */
#include "settings/settings_store.h"

namespace ss {
namespace {

template <typename T>
std::optional<T> ReadTyped(const SettingsStore& store, std::string_view key, std::string_view name,
                           const char* typeName)
{
    std::optional<SettingsValue> value = store.ReadValue(key, name);
    if (!value)
        return std::nullopt;
    if (T* typed = std::get_if<T>(&*value))
        return std::move(*typed);
    // A string stored under an integer setting's name is an error, not a missing value, so the
    // caller does not quietly fall back to its default.
    throw SettingsError("settings value \"" + std::string(name) + "\" in key \"" + std::string(key) + "\" is not " +
                        typeName);
}

}  // namespace

std::optional<int32_t> ReadInteger(const SettingsStore& store, std::string_view key, std::string_view name)
{
    return ReadTyped<int32_t>(store, key, name, "an integer");
}

std::optional<std::string> ReadString(const SettingsStore& store, std::string_view key, std::string_view name)
{
    return ReadTyped<std::string>(store, key, name, "a string");
}

}  // namespace ss
