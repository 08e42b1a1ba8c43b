#pragma once
// Which input ends the show: the decision of the application-wide input filter, without its
// consequences, so that it can be checked on its own.

#include "core/geometry.h"
#include "show/show_input.h"

namespace ss {

// The exit conditions the user allowed (forced to Esc only in a presentation).
struct ExitRules {
    bool ExitMouseMove = false;
    bool ExitMouseButton = false;
    bool ExitKeyboard = false;
    bool ExitESC = false;
    bool WallpaperKeyEnabled = false;
    bool PresentationMode = false;
};

// A mouse further than this many pixels from the reference point on either axis has moved.
constexpr int kMouseMoveThreshold = 5;

struct InputVerdict {
    bool Exit = false;
    bool ShowCursor = false;
    bool ShowPanel = false;     // presentation: show the panel and re-arm its hide timer
    bool Next = false;          // presentation: a left click outside the panel, or a key a remote sends for it
    bool Back = false;          // presentation: a key for the previous item
    bool UseF1Link = false;     // F1 ended the show: open the F1 link instead of the exit link
    bool SetWallpaper = false;  // F2
};

// `referencePoint` follows the cursor in a presentation. `panel` is the presentation panel's
// rectangle in desktop coordinates.
InputVerdict FilterInput(const InputEvent& event, const ExitRules& rules, Point& referencePoint, const Rect& panel);

}  // namespace ss
