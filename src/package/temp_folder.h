#pragma once
// The folder that holds the extracted temporary files.
//
// The files have fixed, guessable names, so in a shared world-writable folder another user could
// plant links under those names and have us overwrite his targets. TempFolder is therefore a private
// folder (mode 0700) made for this process: under $XDG_RUNTIME_DIR when that is a folder of ours
// closed to others, else a fresh mkdtemp folder under the system temporary folder.

#include <string>

namespace ss {

// $TMPDIR when it names a folder, else /tmp; ends with '/'.
std::string SystemTempFolder();

// Made on first use and kept for the process; ends with '/'. Throws std::runtime_error when no
// private folder can be made.
std::string TempFolder();

// Deletes the folder with its files (at program close); a later TempFolder() makes a new one.
void RemoveTempFolder();

}  // namespace ss
