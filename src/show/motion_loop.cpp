/*
 * Computes a picture's slide zoom from the clock alone. BeginMotion draws a target rectangle and a
 * turn angle once per picture. UpdateMotion moves CurrentRect and CurrentAngle towards them by the
 * eased progress from MotionProgress. DrawMotionFrame composes the background and the picture
 * layer from that state. The three share one MotionState: BeginMotion must run before the first
 * UpdateMotion, and DrawMotionFrame draws whatever UpdateMotion last left.
 */
#include "show/motion_loop.h"

#include "core/random.h"
#include "core/row_bands.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace ss {

namespace {

int Nearest(double x)
{
    return int(std::nearbyint(x));
}  // halves to even in the default mode

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// For D >= 2000 the curve has three parts: a quadratic ease-in covering 500 ms of progress in the
// first second, then t - 500, then a mirrored ease-out in the last second. With D = 5000: t = 500
// gives 125, t = 3000 gives 2500, and t = 4500 gives Nearest(0.75 * 500) + 4000 - 500 = 3875.
int MotionProgress(int64_t t, int64_t D)
{
    int64_t p;
    if (D >= 2000) {
        if (t < 1000) {
            const double x = double(t) / 1000.0;
            p = Nearest(x * x * 1000.0 / 2.0);
        } else if (D - t >= 1000 || t > D) {
            p = t - 500;
        } else {
            const double x = double(t - (D - 1000)) / 1000.0;
            p = Nearest((1.0 - (1.0 - x) * (1.0 - x)) * 1000.0 / 2.0) + (D - 1000) - 500;
        }
    } else {
        // Shorter display times get no easing: p follows t, is capped at D - 1000 when 1000 <= D <
        // 2000, and is not capped at all below 1000.
        p = t;
    }
    if (D >= 1000 && p > D - 1000)
        p = D - 1000;
    return int(p);
}

void BeginMotion(MotionState& m, const Rect& pictureRect, int frameHeight, MotionFlags flags, Random& random,
                 uint32_t now)
{
    m.MotionStart = m.MotionLastTick = now;
    m.StartRect = pictureRect;
    const int w = pictureRect.Width();
    const int h = pictureRect.Height();

    if (flags.Zoom()) {
        // The width grows by c, which is w / 20 plus random.Next(w / 5); for w = 400 that is 20
        // plus Next(80).
        const int c = random.Next(w / 5) + w / 20;
        const int dx = flags.Drift ? random.Next(c) : c / 2;
        // The height grows by e in the same ratio c / w, so the aspect is kept (w = 400, h = 300,
        // c = 40 gives e = 30). The w == 0 test guards the division.
        const int e = w == 0 ? 0 : Nearest(double(c) / double(w) * double(h));
        // Without drift the growth is split evenly so that the zoom stays centred: c = 40, e = 30
        // moves each side out by 20 and 15.
        const int dy = flags.Drift ? random.Next(e) : e / 2;
        const Rect& s = pictureRect;
        m.EndRect = {s.Left - dx, s.Top - dy, s.Right + c - dx, s.Bottom + e - dy};
    } else {
        m.EndRect = m.StartRect;
    }
    m.CurrentRect = {double(m.StartRect.Left), double(m.StartRect.Top), double(m.StartRect.Right),
                     double(m.StartRect.Bottom)};

    m.TotalAngle = 0;
    if (flags.Rotate) {
        if (m.StartRect.Top != 0 || frameHeight != m.StartRect.Bottom) {
            // A picture that leaves frame rows uncovered turns by random.Next(11) - 5 whole
            // degrees.
            m.TotalAngle = random.Next(11) - 5;
        } else {
            // A full-height picture may only turn as far as its zoomed corners stay off screen.
            const Rect& e = m.EndRect;
            const double halfH = double(e.Bottom - e.Top) / 2.0;
            const double halfW = double(e.Right - e.Left) / 2.0;
            const double r = std::sqrt(halfH * halfH + halfW * halfW);
            const double cy = e.Top + halfH;
            double a1;
            // The side with the smaller overhang of EndRect beyond the frame limits the turn. a1
            // is the angle at which a corner on the circle of radius r reaches that edge, a2 is
            // the corner's present angle, and a1 - a2 is floored to whole degrees.
            if (m.StartRect.Top - e.Top <= e.Bottom - m.StartRect.Bottom)
                a1 = std::asin((cy - m.StartRect.Top) / r);
            else
                a1 = std::asin((m.StartRect.Bottom - cy) / r);
            const double a2 = std::asin(halfH / r);
            m.TotalAngle = int(std::floor((a1 - a2) * 180.0 / kPi));
            if (random.Next(2) == 0)
                m.TotalAngle = -m.TotalAngle;
        }
    }
    m.CurrentAngle = 0;
}

void UpdateMotion(MotionState& m, uint32_t now, int D)
{
    // Subtracting as unsigned and casting to int32_t keeps the elapsed time right across a wrap of
    // the millisecond clock.
    const int64_t t = int32_t(now - m.MotionStart);
    const int p = MotionProgress(t, D);
    // A display time of 0 or less leaves the rectangle and angle as they were; only the tick
    // moves.
    if (D > 0) {
        // 64-bit: a long display time would overflow a 32-bit product and throw the picture off.
        auto edge = [&](int from, int to) { return double(int64_t(to - from) * p) / double(D) + from; };
        m.CurrentRect = {edge(m.StartRect.Left, m.EndRect.Left), edge(m.StartRect.Top, m.EndRect.Top),
                         edge(m.StartRect.Right, m.EndRect.Right), edge(m.StartRect.Bottom, m.EndRect.Bottom)};
        m.CurrentAngle = double(p) / double(D) * m.TotalAngle;
    }
    m.MotionLastTick = now;
}

namespace {

// The map of the zoomed and turned picture onto the frame; none when the picture has no width.
std::optional<Affine> MotionMap(const Bitmap32& layer, const MotionState& m, const Rect& pictureRect, bool rotate)
{
    const int startWidth = m.StartRect.Right - m.StartRect.Left;
    if (startWidth <= 0)
        return std::nullopt;
    // One scale serves both axes, because EndRect keeps StartRect's aspect.
    const double s = (m.CurrentRect.Right - m.CurrentRect.Left) / double(startWidth);
    Affine map = Affine::Identity();
    if (rotate)
        map = Affine::Rotation(m.CurrentAngle, layer.Width() / 2.0, layer.Height() / 2.0);
    const int inset = rotate ? 1 : 0;
    // In order: turn about the layer's centre, scale, shift by the current offset from
    // pictureRect, then place at pictureRect less the one-pixel rotation frame that the inset
    // accounts for.
    return map.Then(Affine::Scaling(s, s))
        .Then(Affine::Translation(m.CurrentRect.Left - pictureRect.Left, m.CurrentRect.Top - pictureRect.Top))
        .Then(Affine::Translation(pictureRect.Left - inset, pictureRect.Top - inset));
}

}  // namespace

void DrawMotionFrame(Bitmap32& frame, const Bitmap32& background, const Bitmap32& layer, const MotionState& m,
                     const Rect& pictureRect, MotionFlags flags)
{
    const bool sameSize = frame.Width() == background.Width() && frame.Height() == background.Height();
    const std::optional<Affine> map =
        layer.Empty() || !flags.Zoom() ? std::nullopt : MotionMap(layer, m, pictureRect, flags.Rotate);
    const Rect inner{1, 1, layer.Width() - 1, layer.Height() - 1};
    // The picture covers most of the frame: the background goes only where it does not.
    if (sameSize && map) {
        layer.DrawTransformedOver(background, frame, *map, inner);
        return;
    }
    if (sameSize) {
        // The copy takes width * rows * 4 bytes from ScanLine(top), so it relies on a band's rows
        // lying next to each other in memory in top-down order.
        ForRowBands(0, frame.Height(), frame.Width(), [&](int top, int bottom) {
            std::memcpy(frame.ScanLine(top), background.ScanLine(top),
                        size_t(frame.Width()) * size_t(bottom - top) * 4);
        });
    } else {
        // A frame of another size gets the background drawn at its origin instead.
        background.DrawTo(frame, 0, 0);
    }
    if (layer.Empty())
        return;
    // Without zoom the layer goes unscaled at pictureRect. With zoom but no map (zero start width)
    // no picture is drawn.
    if (!flags.Zoom())
        layer.DrawTo(frame, pictureRect.Left, pictureRect.Top);
    else if (map)
        layer.DrawTransformed(frame, *map, inner);
}

}  // namespace ss
