#pragma once
// The mouse cursor and the presentation's control panel.
//
// Input itself flows the other way: the platform hands every mouse move, button press, key and
// activation event of the show's windows (the panel's included) to Show::DeactivateScrSaver
// (show_input.h), and the panel's five buttons to Show::ActPlay ... ActClose. Inside another
// program's window there is no input; the host ends the show.

#include "core/geometry.h"

namespace ss {

class Input {
public:
    virtual ~Input() = default;
    // The show calls ShowCursor only when its own record of the cursor changes.
    virtual void ShowCursor(bool shown) = 0;
    virtual Point CursorPos() = 0;

    // The show places the panel (desktop coordinates of monitor 0) and does its hit testing.
    virtual void PlacePresPanel(const Rect& r) = 0;
    virtual void ShowPresPanel(bool shown) = 0;
    virtual void SetPresActions(bool playEnabled, bool pauseEnabled) = 0;
};

}  // namespace ss
