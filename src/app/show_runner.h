#pragma once
// Plays the show on real screens: the Qt application, the platform, the main window's logic,
// the event loop and the end of the program (exit link).

#include "core/geometry.h"
#include "show/command_line.h"

#include <optional>

namespace ss {

// Returns the process exit code. `screen`, when known, is the size the first picture is
// prepared for while Qt starts.
int RunShow(int& argc, char** argv, const LaunchOptions& options, std::optional<Rect> screen);

}  // namespace ss
