/*
 * Reads and writes the user's playlist as numbered string values under one settings key. Loading
 * stops at the first missing number. Saving writes every entry, then deletes the next number, so a
 * shorter list reads back without its old tail.
 */
#include "sound/own_playlist.h"

#include "settings/saver_settings.h"

namespace ss {

namespace {

std::string PlaylistKey(std::string_view saverTitle)
{
    return SettingsKeyPath(saverTitle) + std::string(kPlayListSubKey);
}
std::string ItemName(size_t i)
{
    return "item" + std::to_string(i);
}

}  // namespace

std::vector<std::string> LoadOwnPlaylist(const SettingsStore& store, std::string_view saverTitle)
{
    const std::string key = PlaylistKey(saverTitle);
    std::vector<std::string> entries;
    for (;;) {
        // A missing value ends the list; entries.size() is always the next number to read.
        const std::optional<SettingsValue> value = store.ReadValue(key, ItemName(entries.size()));
        if (!value)
            return entries;
        // A number where a path belongs names no file: an empty entry.
        const auto* path = std::get_if<std::string>(&*value);
        entries.push_back(path ? *path : std::string());
    }
}

void SaveOwnPlaylist(SettingsStore& store, std::string_view saverTitle, const std::vector<std::string>& entries)
{
    const std::string key = PlaylistKey(saverTitle);
    std::vector<NamedValue> values;
    for (size_t i = 0; i < entries.size(); ++i)
        values.emplace_back(ItemName(i), entries[i]);
    store.WriteValues(key, values);
    store.DeleteValue(key, ItemName(entries.size()));
}

}  // namespace ss
