#pragma once
// The configuration mode: the panel of the show's settings as a dialog, until it is closed.

#include "show/command_line.h"

namespace ss {

// Returns the process exit code: 0, or 1 when the package cannot be read (after its error box).
int RunConfigPanel(int& argc, char** argv, const LaunchOptions& options);

}  // namespace ss
