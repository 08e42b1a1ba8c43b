#pragma once
// Offline export: plays a show on a virtual clock and writes what the monitors show as PNG
// frames, DIR/frame-00000.png … for monitor 0 and DIR/m1/frame-00000.png … for the others, with
// the show's sound in DIR/audio.wav; or, for a video file name, one video with its sound.
// Frame k is the screen at k / fps seconds after the start (the show starts at time 0).
// The same options give byte-identical frames. Needs no display, and no Qt application from the
// caller: a show with text brings up Qt's offscreen platform itself. The clock and calendar show
// the start time (now when none is given) plus the show's time. Frames and sound go to the output
// as they are made: memory does not grow with the show's length.

#include "show/command_line.h"

#include <iosfwd>

namespace ss {

// Returns the process exit code: 0 done, 1 the package cannot be played (the error text is
// written to `err`), 2 the frames cannot be written.
int RunExport(const ExportOptions& options, std::ostream& err);

}  // namespace ss
