/*
 * Draws the analog clock overlay. The constructor loads the face and three hand pictures and reads
 * placement from named data. Render places the face on its first call and after a reposition
 * request. It recomposes Composite from the face and the rotated hands only when the whole second
 * changes, then blends Composite onto the target on every frame. NextChange gives the scheduler
 * the start of the next second, or now while a placement or recomposition is pending.
 */
#include "overlay/analog_clock.h"

#include "core/pixel_math.h"
#include "overlay/overlay_placement.h"
#include "package/overlay_data_provider.h"

#include <numbers>

namespace ss {

namespace {

constexpr double kRadiansPerMinuteMark = std::numbers::pi / 30;

int64_t WholeSecond(int64_t unixMs)
{
    // Floors instead of truncating toward zero: 1500 gives 1, and -1 gives 0 - 1 = -1, so the
    // second before 1970 is not merged with the first after it.
    return unixMs / 1000 - (unixMs % 1000 < 0);
}

}  // namespace

HandAngles ClockHandAngles(int hour, int minute, int second)
{
    // In minute marks of 6°: at 3:30:00 the hour hand stands at 15 + 2.5 = 17.5 marks (105°), the
    // minute hand at 30 (180°) and the second hand at 0.
    return {(5 * hour + double(5 * minute) / 60) * kRadiansPerMinuteMark,
            (minute + double(second) / 60) * kRadiansPerMinuteMark, second * kRadiansPerMinuteMark};
}

void DrawHand(Bitmap32& dest, const Bitmap32& hand, double angle)
{
    if (dest.Empty() || hand.Empty())
        return;
    // The hand is turned into a scratch bitmap the size of dest, so the mix below can keep dest's
    // alpha.
    Bitmap32 work(dest.Width(), dest.Height());
    Bitmap32 turning(hand);
    turning.Mode = DrawMode::Blend;
    turning.MasterAlpha = 255;
    // Affine rotations turn counter-clockwise on screen.
    turning.DrawTransformed(work,
                            Affine::Rotation(-angle * 180 / std::numbers::pi, hand.Width() / 2, hand.Height() / 2));
    for (int y = 0; y < dest.Height(); ++y) {
        Color32* d = dest.ScanLine(y);
        const Color32* w = work.ScanLine(y);
        for (int x = 0; x < dest.Width(); ++x) {
            const uint32_t aw = AlphaOf(w[x]);
            // Pixels the turned hand does not cover leave dest untouched.
            if (aw == 0)
                continue;
            auto mix = [&](int shift) {
                // Each colour channel is mixed by the hand's alpha: with aw 128, a hand value of
                // 255 over 0 gives Div255(32640), which is 128.
                return Div255(((w[x] >> shift) & 0xFF) * aw + ((d[x] >> shift) & 0xFF) * (255 - aw));
            };
            // Only the colour channels change, so a hand shows only where the face's own alpha
            // lets it.
            d[x] = Argb(AlphaOf(d[x]), mix(16), mix(8), mix(0));
        }
    }
}

TOverlayAnimationAnalogClock::TOverlayAnimationAnalogClock(TOverlayDataProvider& provider, Random& rng)
    : TOverlayAnimation(&provider),
      rng_(rng)
{
    // Without a face the constructor stops before Enabled is set, and every hand and setting stays
    // at its default.
    if (!HasEntry("o:clock:face"))
        return;
    LoadLayer(FaceLayer, "o:clock:face");
    LoadLayer(SecondHandLayer, "o:clock:hand sec");
    LoadLayer(MinuteHandLayer, "o:clock:hand min");
    LoadLayer(HourHandLayer, "o:clock:hand h");
    PositionCode = ReadInteger("o:clock:position");
    // In random mode no "ClockPos" is published here; the first Render picks a position.
    if (PositionCode == kRandomPosition) {
        RandomPosition = true;
        RepositionRequested = true;
    } else {
        // A fixed position is published under "ClockPos", the key the calendar passes when it
        // picks its own random position.
        provider.SetValue("ClockPos", std::to_string(PositionCode));
    }
    Spacing = ReadInteger("o:clock:spacing");
    Composite.SetSize(FaceLayer.Width(), FaceLayer.Height());
    Composite.Mode = DrawMode::Blend;
    Enabled = true;
}

void TOverlayAnimationAnalogClock::Place(const Bitmap32& target)
{
    if (RandomPosition)
        PositionCode = PickRandomPosition(*Provider, rng_, "ClockPos", "CalendPos");
    // When PlaceOverlay yields nothing, the face keeps its previous position.
    if (const auto at = PlaceOverlay(PositionCode, target.Width(), target.Height(), FaceLayer.Width(),
                                     FaceLayer.Height(), Spacing)) {
        FaceLayer.X = at->X;
        FaceLayer.Y = at->Y;
    }
    // Each hand picture's top-left coincides with the face's, as DrawHand expects.
    for (TBitmapOverlay* hand : {&SecondHandLayer, &MinuteHandLayer, &HourHandLayer}) {
        hand->X = FaceLayer.X;
        hand->Y = FaceLayer.Y;
    }
    Placed = true;
}

void TOverlayAnimationAnalogClock::Render(Bitmap32& target, uint8_t screenKind, int32_t elapsed, const LocalTime& now)
{
    TOverlayAnimation::Render(target, screenKind, elapsed, now);
    if (!Placed || RepositionRequested) {
        Place(target);
        RepositionRequested = false;
    }
    const int64_t second = WholeSecond(now.UnixMs);
    if (LastComposed != second) {
        Composite.Assign(FaceLayer.Bitmap);
        Composite.Mode = DrawMode::Blend;
        const HandAngles angles = ClockHandAngles(now.Hour, now.Minute, now.Second);
        // The second hand is drawn last, so it lies over the minute and hour hands.
        DrawHand(Composite, HourHandLayer.Bitmap, angles.Hour);
        DrawHand(Composite, MinuteHandLayer.Bitmap, angles.Minute);
        DrawHand(Composite, SecondHandLayer.Bitmap, angles.Second);
        LastComposed = second;
    }
    Composite.DrawTo(target, FaceLayer.X, FaceLayer.Y);
    // Bounds reports an area only after a non-empty composite has been drawn.
    drawn_ = !Composite.Empty();
}

void TOverlayAnimationAnalogClock::Notify(uint8_t event)
{
    TOverlayAnimation::Notify(event);
    // Event 0 makes the next Render call Place again, which draws a new random position when
    // random placement is on.
    if (event == 0)
        RepositionRequested = true;
}

std::optional<int64_t> TOverlayAnimationAnalogClock::NextChange(const LocalTime& now) const
{
    if (FaceLayer.Bitmap.Empty())
        return std::nullopt;
    const int64_t second = WholeSecond(now.UnixMs);
    if (!Placed || RepositionRequested || LastComposed != second)
        return now.UnixMs;
    // For example, at 12 345 ms since 1970 the next change falls at 13 000.
    return (second + 1) * 1000;
}

Rect TOverlayAnimationAnalogClock::Bounds() const
{
    return drawn_ ? FaceLayer.GetBounds() : Rect{};
}

}  // namespace ss
