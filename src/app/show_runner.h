#pragma once
// Plays the show on real screens: the Qt application, the platform, the main window's logic,
// the event loop and the end of the program (exit link).

#include "show/command_line.h"

namespace ss {

// Returns the process exit code.
int RunShow(int& argc, char** argv, const LaunchOptions& options);

} // namespace ss
