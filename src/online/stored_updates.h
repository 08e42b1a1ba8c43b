#pragma once
// The record of a saver's downloaded updates, kept per user in the settings key
// "\Software\Pavilux\<title>\Updates": one numbered group of values per update ("url0",
// "active0", "caption0", ..., "url1", ...), numbered from 0 without gaps. The list ends at the
// first number whose "url" or "active" is missing.

#include "online/update_commands.h"
#include "settings/settings_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace ss {

struct StoredUpdate {
    TUpdateCommand Update;  // Command empty; the label and size values as the command gave them
    bool Active = false;    // still in use: added to the show at every start
    std::string FileName;   // "fname": the name the download got
    std::string FullPath;   // "fullfname": where the file is
};

// UpdatesKey: the settings key of the saver titled `saverTitle` and "\Updates".
std::string UpdatesKeyPath(std::string_view saverTitle);

// Every stored update, in number order. A value of the wrong type counts as missing.
std::vector<StoredUpdate> ReadStoredUpdates(const SettingsStore& store, std::string_view key);

// The first update stored for `url` (letter case ignored) is no longer in use (ApplyDelete).
void RetireStoredUpdate(SettingsStore& store, std::string_view key, std::string_view url);

// The number an added update is stored under: the first whose "url" equals `url` exactly, else
// the first free one.
int StoredUpdateSlot(const SettingsStore& store, std::string_view key, std::string_view url);

// Stores `update` as in use under number `slot`, all its values in one step.
void StoreUpdate(SettingsStore& store, std::string_view key, int slot, const TUpdateCommand& update,
                 const std::string& fileName, const std::string& fullPath);

}  // namespace ss
