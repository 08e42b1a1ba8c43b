/*
 * TFold moves a strip by (DX, DY) per call, clipping its rectangle to the picture each time.
 */
#include "trans/fold.h"

#include "trans/rounding.h"

#include <algorithm>

namespace ss {

namespace {

bool InRange(double v, int size)
{
    return v >= 0 && v <= size;
}

}  // namespace

TFold::TFold(int x0, int y0, int extentX, int extentY, int steps, double dx, double dy, const Bitmap32& picture)
    : Width(picture.Width()),
      Height(picture.Height()),
      StepsLeft(steps),
      X(x0),
      Y(y0),
      ExtentX(extentX),
      ExtentY(extentY),
      DX(dx),
      DY(dy),
      Picture(&picture)
{}

bool TFold::FoldStep()
{
    if (StepsLeft <= 0)
        return false;
    --StepsLeft;
    // Anchor and anchor plus extent are ordered, so a negative extent gives the rectangle on the
    // other side of the anchor.
    Rect r{Rint(std::min(X, X + ExtentX)), Rint(std::min(Y, Y + ExtentY)), Rint(std::max(X, X + ExtentX)),
           Rint(std::max(Y, Y + ExtentY))};
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, Width);
    r.Bottom = std::min(r.Bottom, Height);
    // A strip with no edge within [0, size] on either axis gets empty rectangles, so nothing of it
    // is drawn.
    const bool visible =
        (InRange(X, Width) || InRange(X + ExtentX, Width)) && (InRange(Y, Height) || InRange(Y + ExtentY, Height));
    SrcRect = DstRect = visible ? r : Rect{};
    X += DX;
    Y += DY;
    // The last step still sets its rectangles but already returns false.
    return StepsLeft > 0;
}

}  // namespace ss
