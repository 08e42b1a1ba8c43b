#pragma once
// The analog clock: a face picture with hour, minute and second hands turned to the local
// time. Face and hands are composed once a second into one picture that each frame blends.
//
// Named data: "o:clock:face" (its presence enables the clock), "o:clock:hand sec",
// "o:clock:hand min", "o:clock:hand h" (PNG pictures of the hand pointing to 12, turning about
// the picture's centre, top-left on the face's top-left), "o:clock:position" (placement code),
// "o:clock:spacing" (pixels from the screen's edges).

#include "core/random.h"
#include "overlay/overlay_animation.h"

namespace ss {

// Hand angles in radians, clockwise from 12 o'clock: the hour hand moves half a degree a
// minute, the minute hand a tenth of a degree a second, the second hand 6 degrees a second.
struct HandAngles {
    double Hour = 0;
    double Minute = 0;
    double Second = 0;
};
HandAngles ClockHandAngles(int hour, int minute, int second);

// Turns the hand picture clockwise by `angle` about its centre (its top-left on dest's) and
// blends it over dest, whose alpha stays as it was: a hand shows only where dest is opaque.
void DrawHand(Bitmap32& dest, const Bitmap32& hand, double angle);

class TOverlayAnimationAnalogClock final : public TOverlayAnimation {
public:
    TOverlayAnimationAnalogClock(TOverlayDataProvider& provider, Random& rng);

    void Render(Bitmap32& target, uint8_t screenKind, int32_t elapsed, const LocalTime& now) override;
    void Notify(uint8_t event) override;
    std::optional<int64_t> NextChange(const LocalTime& now) const override;
    Rect Bounds() const override;

    int PositionCode = 0;  // in random placement the code last picked
    int Spacing = 0;
    bool RandomPosition = false;
    bool Placed = false;
    bool RepositionRequested = false;
    TBitmapOverlay FaceLayer, SecondHandLayer, MinuteHandLayer, HourHandLayer;
    Bitmap32 Composite;                   // the face with the hands, drawn by blending
    std::optional<int64_t> LastComposed;  // the second (since 1970) Composite shows

private:
    void Place(const Bitmap32& target);

    Random& rng_;
    bool drawn_ = false;
};

}  // namespace ss
