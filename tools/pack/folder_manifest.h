#pragma once
// A manifest for a folder of pictures, videos and music: what `new` writes and what `build DIR`
// builds at once.

#include "command_line.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace ss {

// The options `new` and `build DIR` share, read from `line`:
//   --title T  --seconds S  --effects LIST  --music DIR  --sort name|date  --max-size WxH
extern const std::set<std::string> kFolderOptions;

// Scans `folder` (and --music), reports each file left out on stderr, and returns the manifest
// with paths relative to `manifestDir`. Throws std::runtime_error (UsageError for bad options) when
// the folder holds no picture or video.
nlohmann::ordered_json FolderManifest(const std::filesystem::path& folder, const CommandLine& line,
                                      const std::filesystem::path& manifestDir);

// Fails early, before any work, when `outPath` cannot be created: its folder does not exist.
void RequireOutputFolder(const std::string& outPath);

}  // namespace ss
