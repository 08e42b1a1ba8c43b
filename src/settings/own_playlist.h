#pragma once
// The user's own music playlist: file paths in play order, stored under the saver's settings key
// + "\PlayList" as the string values item0, item1, ... Reading stops at the first missing number,
// so values left behind past it by a longer list of earlier are never read.

#include "settings/settings_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Every entry up to the first missing number, empty ones included; nothing when the key is missing.
// Throws SettingsError for an unreadable key or an entry that is not a string.
std::vector<std::string> LoadOwnPlaylist(const SettingsStore& store, std::string_view saverTitle);

// Writes item0 … item(n-1) in one step, creating the key, and deletes item(n) so that reading
// stops there. Throws SettingsError.
void SaveOwnPlaylist(SettingsStore& store, std::string_view saverTitle, const std::vector<std::string>& entries);

} // namespace ss
