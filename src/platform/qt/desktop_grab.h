#pragma once
// A copy of what a screen shows before our windows cover it. X11 lets us read the root
// window; other window systems keep the screen to themselves and give black.

#include "core/bitmap32.h"

class QScreen;

namespace ss {

// Draws the screen's content at (0, 0) of canvas; what the screen cannot give is black.
void GrabScreen(QScreen* screen, Bitmap32& canvas);

}  // namespace ss
