#include "render/movie_panel.h"

#include "core/random.h"
#include "render/fitting.h"

namespace ss {

namespace {

// FitRect or CoverRect of the content one pixel larger, itself one pixel larger.
Rect GrownByOne(const Rect& f)
{
    return {f.Left, f.Top, f.Right + 1, f.Bottom + 1};
}

// The original draws the left edge first for a shrunk clip and the top edge first otherwise;
// a seeded show keeps that order.
Rect AtRandom(int W, int H, int width, int height, bool leftFirst, Random& random)
{
    int left = 0, top = 0;
    if (leftFirst) {
        left = random.Next(W - width);
        top = random.Next(H - height);
    } else {
        top = random.Next(H - height);
        left = random.Next(W - width);
    }
    return MakeRect(left, top, width, height);
}

}  // namespace

Rect PlaceMoviePanel(int mode, int W, int H, const Rect& content, Random& random)
{
    const int cw = content.Width(), ch = content.Height();
    const bool fits = W >= cw && H >= ch;
    switch (mode) {
    case StretchToScreen: return {0, 0, W, H};
    case FitToScreen: return GrownByOne(FitRect(W, H, cw + 1, ch + 1));
    case ActualSizeCentered:
    case ShrinkToFitCentered:
        if (fits) {
            const int width = content.Right + 1, height = content.Bottom + 1;
            return MakeRect(W / 2 - width / 2, H / 2 - height / 2, width, height);
        }
        return GrownByOne(FitRect(W, H, cw + 1, ch + 1));
    case FillScreen: return GrownByOne(CoverRect(W, H, cw + 1, ch + 1));
    default:
        if (!fits) {
            const Rect f = FitRect(W, H, cw, ch);
            return AtRandom(W, H, f.Width(), f.Height(), true, random);
        }
        return AtRandom(W, H, content.Right + 1, content.Bottom + 1, false, random);
    }
}

}  // namespace ss
