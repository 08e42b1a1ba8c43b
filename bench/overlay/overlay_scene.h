#pragma once
// The overlays of a show that has them all: a logo, a two-line label, a clock and a calendar,
// drawn from pictures made here, and laid out for a screen of the given size.

#include "core/random.h"
#include "overlay/analog_clock.h"
#include "overlay/calendar.h"
#include "overlay/memory_provider.h"
#include "platform/qt/qt_text_engine.h"
#include "render/bitmap_overlay.h"
#include "render/text_drawing.h"

#include <memory>

namespace ss::bench {

// Two antialiased lines with a shadow, without a box, at the bottom centre.
TextLabelStyle TwoLineLabelStyle();
inline constexpr char kTwoLineCaption[] = "A gradient sunset over the bay\r\nsmooth italic text with a shadow";

struct OverlayScene {
    explicit OverlayScene(int width, int height);

    // What the frame loop draws over each frame: the layers, then clock and calendar.
    void DrawOver(Bitmap32& frame, const LocalTime& now);

    QtTextEngine Text;
    test::MemoryProvider Data;
    Random Rng;
    TBitmapOverlay Logo, Label;
    std::unique_ptr<TOverlayAnimationAnalogClock> Clock;
    std::unique_ptr<TOverlayAnimationCalendar> Calendar;
};

}  // namespace ss::bench
