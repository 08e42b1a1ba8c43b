#pragma once
// The exit banner's window: a picture in a small borderless window after the show has ended.

#include "core/bitmap32.h"
#include "core/geometry.h"

namespace ss {

// Where the banner goes, in desktop coordinates: the window, and inside it the close glyph.
struct BannerLayout {
    Rect Window;
    Rect Close;  // relative to the window
};

// What ended the banner.
enum class BannerClick { Picture, Close };

class BannerWindow {
public:
    virtual ~BannerWindow() = default;
    // Shows `picture` (its transparent parts over a white face with a black outline) at `layout`
    // and waits until a click ends it. `linked`: the picture shows the hand cursor. A platform
    // that cannot show it, or is told to end the program meanwhile, returns Close.
    virtual BannerClick ShowBanner(const Bitmap32& picture, const BannerLayout& layout, bool linked) = 0;
};

}  // namespace ss
