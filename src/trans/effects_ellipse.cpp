#include "trans/effects_ellipse.h"

#include "trans/region.h"
#include "trans/region_copy.h"
#include "trans/rounding.h"
#include "trans/trans_thread.h"

#include <algorithm>

namespace ss {

namespace {

int C(double v)
{
    return CeilInt(v);
}

// Ellipse Out and Ellipse In: the ellipse inscribed in a centred rectangle of half-size
// Ceil(W a) by Ceil(H a); once that outgrows the W x H corner ellipse it turns into a
// rounded rectangle.
Region CentredShape(int W, int H, double a)
{
    return Region::RoundRect({W / 2 - C(W * a), H / 2 - C(H * a), W / 2 + C(W * a), H / 2 + C(H * a)}, W, H);
}

// The shape of this frame. Effects 3 to 6 grow a half ellipse from the middle of one edge
// until q = 1, then hold a shape twice the picture's size whose corners straighten out.
Region EllipseRegion(int index, double p, int W, int H)
{
    const int W1 = W + 1;
    const int H1 = H + 1;
    const double q = 1.5 * p;
    switch (index) {
    case 1: return Intersection(CentredShape(W, H, 0.75 * p), Region::FromRect({0, 0, W, H}));
    case 2: return ExclusiveOr(CentredShape(W, H, 0.75 * (1 - p)), Region::FromRect({0, 0, W, H}));
    case 3: {
        const Region shape = q < 1 ? Region::RoundRect({-C(W1 * q), 0, C(W1 * q), H1}, W1, H)
                                   : Region::RoundRect({-W1, 0, W1, H1}, std::max(0, W1 - C(W1 * (q - 1) * 2)),
                                                       std::max(0, H - C(H * (q - 1) * 2)));
        return Intersection(shape, Region::FromRect({0, 0, W1, H}));
    }
    case 4: {
        // The corner width shrinks at half the rate of the height, so this reveal keeps
        // rounded corners at its end.
        const Region shape = q < 1 ? Region::RoundRect({W1 - C(W1 * q), 0, W1 + C(W1 * q), H1}, W1, H)
                                   : Region::RoundRect({0, 0, 2 * W1, H1}, std::max(0, W1 - C(W1 * (q - 1))),
                                                       std::max(0, H - C(H * (q - 1) * 2)));
        return Intersection(shape, Region::FromRect({0, 0, W1, H}));
    }
    case 5: {
        const Region shape = q < 1 ? Region::RoundRect({0, -C(H1 * q), W + 1, C(H1 * q)}, W, H1)
                                   : Region::RoundRect({0, -H1, W + 1, H1}, std::max(0, W - C(W * (q - 1) * 2)),
                                                       std::max(0, H1 - C(H1 * (q - 1) * 2)));
        return Intersection(shape, Region::FromRect({0, 0, W, H1}));
    }
    default: {
        const Region shape = q < 1 ? Region::RoundRect({0, H1 - C(H1 * q), W + 1, H1 + C(H1 * q)}, W, H1)
                                   : Region::RoundRect({0, 0, W + 1, 2 * H1}, std::max(0, W - C(W * (q - 1) * 2)),
                                                       std::max(0, H1 - C(H1 * (q - 1) * 2)));
        return Intersection(shape, Region::FromRect({0, 0, W, H1}));
    }
    }
}

}  // namespace

void RunEllipseEffect(TTransThread& t, int index)
{
    const int D = t.Flags().TransDuration;
    if (D <= 0)
        return;  // no time to spread over; the closing frame makes it a cut
    t.Flags().TransLoopStart = t.MsClock();
    double p = 0;
    Region shown;  // where the frame shows the new picture: all that earlier frames revealed
    while (p < 1 && !t.Stopped()) {
        p = double(t.MsClock() - t.Flags().TransLoopStart) / D;
        shown = Union(shown, EllipseRegion(index, p, t.Width, t.Height));
        // One pass writes the whole frame from the two pictures: no first copy of the old
        // picture, no work picture copied over the frame.
        ComposeThroughRegion(t.FNewPic, t.FOldPic, t.FFrame, shown);
        t.PresentFrame();
        t.FramePause(2);
    }
}

}  // namespace ss
