/*
 * Saves and loads the playlist as numbered string values under one subkey, counting up from item0
 * until a value is missing.
 */
#include "settings/own_playlist.h"

#include "settings/saver_settings.h"

namespace ss {
namespace {

std::string PlaylistKey(std::string_view saverTitle)
{
    return SettingsKeyPath(saverTitle) + std::string(kPlayListSubKey);
}

std::string EntryName(size_t index)
{
    return "item" + std::to_string(index);
}

} // namespace

std::vector<std::string> LoadOwnPlaylist(const SettingsStore& store, std::string_view saverTitle)
{
    const std::string key = PlaylistKey(saverTitle);
    std::vector<std::string> entries;
    if (!store.KeyExists(key))
        return entries;
    // The next name comes from the count read so far, so item0, item1, … are tried in turn; a
    // missing value ends the list.
    while (std::optional<std::string> entry = ReadString(store, key, EntryName(entries.size())))
        entries.push_back(std::move(*entry));
    return entries;
}

void SaveOwnPlaylist(SettingsStore& store, std::string_view saverTitle, const std::vector<std::string>& entries)
{
    const std::string key = PlaylistKey(saverTitle);
    std::vector<NamedValue> values;
    values.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        values.emplace_back(EntryName(i), entries[i]);
    store.WriteValues(key, values);
    // Deleting item(n) after the write cuts off a longer earlier list: e.g. saving two entries
    // over five leaves item3 and item4 on disk but unread, because item2 is gone.
    store.DeleteValue(key, EntryName(entries.size()));
}

} // namespace ss
