/*
 * Steps a TSmoothFold edge through time and turns the band it sweeps into equal source and
 * destination rectangles, clipped to the picture. FoldStep must be called with rising times
 * starting from the constructor's `now`, because each call builds on CurX and on the PrevX/PrevY
 * left by the call before it.
 */
#include "trans/smooth_fold.h"

#include "trans/piece_time.h"
#include "trans/rounding.h"

#include <algorithm>

namespace ss {

namespace {

bool InRange(float v, int size)
{
    return v >= 0 && v <= float(size);
}

}  // namespace

TSmoothFold::TSmoothFold(int x0, int y0, int duration, int x1, int y1, int extentX, int extentY,
                         const Bitmap32& picture, bool cumulative, uint32_t now)
    : Width(picture.Width()),
      Height(picture.Height()),
      X1(x1),
      Y1(y1),
      T0(now),
      T1(now + uint32_t(std::max(duration, 0))),
      TLast(now),
      X0(x0),
      Y0(y0),
      Cumulative(cumulative),
      PrevX(float(x0)),
      PrevY(float(y0)),
      CurX(float(x0)),
      CurY(float(y0)),
      ExtentX(extentX),
      ExtentY(extentY),
      Picture(&picture)
{}

bool TSmoothFold::FoldStep(uint32_t now)
{
    const bool running = PieceRunning(T0, T1, now);
    // When the piece is not running, or `now` is before T0 (the unsigned difference read as
    // signed), the edge goes straight to its end position.
    if (!running || int32_t(now - T0) < 0) {
        CurX = float(X1);
        CurY = float(Y1);
    } else {
        // Advances by increments, so the position is linear in time only up to rounding.
        const double elapsed = double(now - TLast), span = double(T1 - T0);
        // Adds the share of the whole move due since the last step. With X0 0, X1 100 and a span
        // of 1000 ms, steps at 250 and 500 give CurX 25, then 50.
        CurX = float(CurX + double(int64_t(elapsed) * (int64_t(X1) - X0)) / span);
        CurY = float(CurY + double(int64_t(elapsed) * (int64_t(Y1) - Y0)) / span);
    }
    TLast = now;

    const double fromX = Cumulative ? double(X0) : double(PrevX);
    const double fromY = Cumulative ? double(Y0) : double(PrevY);
    // The band runs from the lower position to the higher one plus the extent: positions 40 and 60
    // with ExtentX 10 give Left 40 and Right 70.
    Rect r{Rint(std::min(double(CurX), fromX)), Rint(std::min(double(CurY), fromY)),
           Rint(std::max(double(CurX), fromX) + ExtentX), Rint(std::max(double(CurY), fromY) + ExtentY)};
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, Width);
    r.Bottom = std::min(r.Bottom, Height);

    // The rectangles are emptied when, on either axis, neither position lies within 0..size
    // inclusive.
    const bool visible =
        (InRange(CurX, Width) || InRange(PrevX, Width)) && (InRange(CurY, Height) || InRange(PrevY, Height));
    SrcRect = DstRect = visible ? r : Rect{};
    // This step's end becomes the start of the next step's band.
    PrevX = CurX;
    PrevY = CurY;
    return running;
}

}  // namespace ss
