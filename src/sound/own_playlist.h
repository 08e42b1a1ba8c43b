#pragma once
// The user's own playlist: file paths stored under the saver's settings key + "\PlayList" as
// string values "item0", "item1", … in list order.

#include "settings/settings_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace ss {

// "LoadCustomPlayListNoWindow": the entries up to the first missing number (an empty text is an
// empty entry). The show only reads: a missing key is an empty list and stays missing. Throws
// SettingsError when the store cannot be read.
std::vector<std::string> LoadOwnPlaylist(const SettingsStore& store, std::string_view saverTitle);

// "SaveCustomPlayList": writes item0 … item(n-1) and deletes item(n); entries above it may stay
// but are never read. Throws SettingsError.
void SaveOwnPlaylist(SettingsStore& store, std::string_view saverTitle, const std::vector<std::string>& entries);

}  // namespace ss
