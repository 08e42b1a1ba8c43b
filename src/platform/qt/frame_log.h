#pragma once
// The frames the windows paint, for the pacing benchmark: with SCREENSHOW_FRAME_LOG set to a
// file name, the program writes there, when it ends, a line per frame a window painted with the
// steady clock in ns, taken as the window starts painting it: the moment the frame goes to the
// screen on its schedule, apart from how long the window system then takes to copy it.

namespace ss {

void LogPaintedFrame();

}  // namespace ss
