#pragma once
// xscreensaver's programs list in a user's ~/.xscreensaver: one entry per line, each ending in
// "\n\" (an escaped line break, then the value goes on).

#include <string>

namespace ss {

// The file's text with `entry` first in its programs list, and any earlier entry that plays the
// same show file gone. A file without a programs list gets one holding `entry` and then
// `systemPrograms` (the lines of the system-wide list, as in the app-defaults file), so that
// the user keeps every other screen saver.
std::string AddProgram(const std::string& fileText, const std::string& entry, const std::string& showPath,
                       const std::string& systemPrograms);

// The lines of the "*programs:" resource's value in an app-defaults file; empty when it has none.
std::string ProgramLines(const std::string& appDefaults);

}  // namespace ss
