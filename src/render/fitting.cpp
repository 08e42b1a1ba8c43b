#include "render/fitting.h"

#include "core/random.h"

#include <cstdint>
#include <cstdlib>

namespace ss {
namespace {

// Cover and fill rectangles of a needle-thin picture can be far larger than any frame; keep their
// coordinates where the sums done on them by callers cannot overflow.
constexpr int64_t kCoordLimit = int64_t(1) << 29;

int ClampCoord(int64_t v)
{
    return int(v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : v);
}

// num ÷ den rounded to the nearest integer, halves to the even one; num >= 0, den > 0.
int64_t NearestEven(int64_t num, int64_t den)
{
    int64_t q = num / den;
    int64_t twice = 2 * (num % den);
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return q;
}

bool AnyZero(int W, int H, int w, int h)
{
    return W <= 0 || H <= 0 || w <= 0 || h <= 0;
}

Rect Centred(int W, int H, int64_t width, int64_t height)
{
    int x = ClampCoord((W - width) / 2);
    int y = ClampCoord((H - height) / 2);
    return {x, y, ClampCoord(x + width), ClampCoord(y + height)};
}

// Modes 0 and 6 keep their own truncating arithmetic: the frame is split at W / 2 (or H / 2) and the
// picture extends k to either side.
Rect AcrossWidth(int W, int H, int w, int h)
{
    int64_t k = int64_t(h) * W / w / 2;
    return {0, ClampCoord(H / 2 - k), W, ClampCoord(k + H / 2)};
}

Rect AcrossHeight(int W, int H, int w, int h)
{
    int64_t k = int64_t(w) * H / h / 2;
    return {ClampCoord(W / 2 - k), 0, ClampCoord(k + W / 2), H};
}

Rect FitToScreenRect(int W, int H, int w, int h)
{
    if (AnyZero(W, H, w, h))
        return {0, 0, W, H};
    // W ÷ w > H ÷ h, exactly
    if (int64_t(W) * h > int64_t(H) * w)
        return AcrossHeight(W, H, w, h);
    return AcrossWidth(W, H, w, h);
}

Rect FillScreenRect(int W, int H, int w, int h)
{
    if (AnyZero(W, H, w, h))
        return {0, 0, W, H};
    // W ÷ w >= H ÷ h, exactly
    if (int64_t(W) * h >= int64_t(H) * w)
        return AcrossWidth(W, H, w, h);
    return AcrossHeight(W, H, w, h);
}

Rect ActualSizeCenteredRect(int W, int H, int w, int h)
{
    int x = (W - w) / 2;
    int y = (H - h) / 2;
    return {x, y, x + w, y + h};
}

// Natural size anywhere the picture keeps a corner of the frame covered: a smaller picture lies
// fully inside, a larger one never starts right of or below the top-left corner.
Rect ActualSizeRandomRect(int W, int H, int w, int h, Random& random)
{
    int dx = W - w;
    int dy = H - h;
    int x = random.Next(std::abs(dx)) * (dx > 0 ? 1 : -1);
    int y = random.Next(std::abs(dy)) * (dy > 0 ? 1 : -1);
    return {x, y, x + w, y + h};
}

// Fitted, then moved at random along the axis that has room left.
Rect FittedRandomRect(int W, int H, int w, int h, Random& random)
{
    Rect r = FitRect(W, H, w, h);
    if (r.Left > 0) {
        int n = random.Next(2 * r.Left);
        r.Right = r.Right - r.Left + n;
        r.Left = n;
    }
    if (r.Top > 0) {
        int n = random.Next(2 * r.Top);
        r.Bottom = r.Bottom - r.Top + n;
        r.Top = n;
    }
    return r;
}

}  // namespace

Rect FitRect(int W, int H, int w, int h)
{
    if (AnyZero(W, H, w, h))
        return {0, 0, W, H};
    // w ÷ h >= W ÷ H: the width limits
    if (int64_t(w) * H >= int64_t(W) * h)
        return Centred(W, H, W, NearestEven(int64_t(W) * h, w));
    return Centred(W, H, NearestEven(int64_t(H) * w, h), H);
}

Rect CoverRect(int W, int H, int w, int h)
{
    if (AnyZero(W, H, w, h))
        return {0, 0, W, H};
    // w ÷ h > W ÷ H: the height limits
    if (int64_t(w) * H > int64_t(W) * h)
        return Centred(W, H, NearestEven(int64_t(H) * w, h), H);
    return Centred(W, H, W, NearestEven(int64_t(W) * h, w));
}

Rect FitPicture(int mode, int W, int H, int w, int h, Random& random)
{
    bool fits = w <= W && h <= H;
    switch (mode) {
    case FitToScreen: return FitToScreenRect(W, H, w, h);
    case StretchToScreen: return {0, 0, W, H};
    case ActualSizeCentered: return ActualSizeCenteredRect(W, H, w, h);
    case ActualSizeRandom: return ActualSizeRandomRect(W, H, w, h, random);
    case ShrinkToFitCentered: return fits ? ActualSizeCenteredRect(W, H, w, h) : FitRect(W, H, w, h);
    case ShrinkToFitRandom:
        return fits ? ActualSizeRandomRect(W, H, w, h, random) : FittedRandomRect(W, H, w, h, random);
    case FillScreen: return FillScreenRect(W, H, w, h);
    default: return FittedRandomRect(W, H, w, h, random);
    }
}

}  // namespace ss
