/*
 * TZoom moves its destination rectangle linearly in time from (X0, Y0, W0, H0) to (X1, Y1, W1,
 * H1), while the source rectangle stays fixed.
 */
#include "trans/effects_zoom_piece.h"

#include "trans/rounding.h"

#include <algorithm>

namespace ss {

TZoom::TZoom(int x0, int y0, int w0, int h0, int duration, double x1, double y1, double w1, double h1,
             const Rect& source, const Bitmap32& picture, uint32_t now)
    : Width(picture.Width()),
      Height(picture.Height()),
      X(x0),
      Y(y0),
      W(w0),
      H(h0),
      X1(x1),
      Y1(y1),
      W1(w1),
      H1(h1),
      X0(x0),
      Y0(y0),
      W0(w0),
      H0(h0),
      SrcLeft(source.Left),
      SrcTop(source.Top),
      SrcRight(source.Right),
      SrcBottom(source.Bottom),
      Picture(&picture),
      T0(now),
      T1(now + uint32_t(std::max(duration, 0))),
      TLast(now)
{}

bool TZoom::Step(uint32_t now)
{
    // Differences, not plain comparisons: the clock wraps.
    const uint32_t elapsed = now - T0;
    // A clock reading before T0, or a duration of zero or less (T1 == T0), ends the piece at once
    // and leaves the rectangles as they were.
    if (int32_t(elapsed) < 0 || elapsed >= T1 - T0) {
        TLast = now;
        return false;
    }
    // Fraction of the duration: 125 ms of 500 gives p = 0.25, so a left edge going from 0 to 800
    // stands at 200.
    const double p = double(elapsed) / double(T1 - T0);
    X = X0 + (X1 - X0) * p;
    Y = Y0 + (Y1 - Y0) * p;
    W = W0 + (W1 - W0) * p;
    H = H0 + (H1 - H0) * p;
    DstRect = {Rint(X), Rint(Y), Rint(X + W), Rint(Y + H)};
    SrcRect = {SrcLeft, SrcTop, SrcRight, SrcBottom};
    TLast = now;
    return true;
}

}  // namespace ss
