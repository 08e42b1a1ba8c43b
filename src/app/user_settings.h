#pragma once
// The per-user settings store the program reads and writes: --settings-dir when given, else the
// user's settings folder.

#include "settings/settings_store.h"
#include "show/command_line.h"

#include <memory>

namespace ss {

// With no settings folder at all the store reads as empty, and the show plays with its
// package's own values.
std::unique_ptr<SettingsStore> OpenUserSettings(const LaunchOptions& options);

}  // namespace ss
