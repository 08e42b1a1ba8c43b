#pragma once
// The monitors and what they show.
//
// Monitor 0 is the primary screen and the main window. OpenWindows(count, title) is called
// once, at start-up, when the show side is active; afterwards Present(m, frame) asks for
// monitor m to show `frame`. The frame belongs to the show and stays valid and unchanged until
// the next Present for the same monitor or CloseWindows(); paint from it directly (0xAARRGGBB,
// stride = width, alpha meaningless: wrap it as an RGB32 image, no conversion). Present only
// requests a repaint; repaint whenever convenient, on the main thread.

#include "core/bitmap32.h"
#include "core/geometry.h"
#include "render/backgrounds.h"

#include <string>

namespace ss {

class Display : public DesktopCapture {
public:
    // Monitors, in desktop coordinates; MonitorRect(0) is the primary screen.
    virtual int MonitorCount() = 0;
    virtual Rect MonitorRect(int m) = 0;
    // Main window full screen plus borderless windows on monitors 1 .. count-1, all named
    // `title` in the desktop's window list.
    virtual void OpenWindows(int count, const std::string& title) = 0;
    virtual void Present(int m, const Bitmap32& frame) = 0;
    // Present, when only `changed` differs from what the monitor shows of the same frame.
    virtual void PresentChanged(int m, const Bitmap32& frame, const Rect& changed)
    {
        (void)changed;
        Present(m, frame);
    }
    // Hides every show window (the close sequence); CloseWindows releases them.
    virtual void HideWindows() = 0;
    virtual void CloseWindows() = 0;
    // DesktopCapture::CaptureDesktop(canvas, m): the screen's current content of monitor m at
    // (0, 0) of canvas, or black where the platform cannot read the screen.
};

}  // namespace ss
