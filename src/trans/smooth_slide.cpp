/*
 * Computes, at each step of a TSmoothSlide, the part of its offset piece that still lies inside
 * its slot. The destination is the slot shifted by the offset and cut to the slot, and the source
 * is the same length of the unshifted slot. Unlike the fold, the position is recomputed from T0 at
 * every step, so skipped steps lose nothing.
 */
#include "trans/smooth_slide.h"

#include "trans/piece_time.h"

#include <algorithm>

namespace ss {

namespace {

struct Span {
    float DstFrom, DstTo, SrcFrom, SrcTo;
    bool Visible;
};

// The part of a slot [from, to] that a piece offset by `offset` still covers.
Span SlotSpan(int from, int to, float offset)
{
    // Slot 10..50 with offset -15 gives destination 10..35 and source 25..50; with +15 it gives
    // destination 25..50 and source 10..35. Visible turns false once the offset exceeds the slot's
    // length.
    if (offset < 0)
        return {float(from), to + offset, from - offset, float(to), from <= to + offset};
    return {from + offset, float(to), float(from), to - offset, to >= from + offset};
}

}  // namespace

TSmoothSlide::TSmoothSlide(float x0, float y0, int duration, float x1, float y1, int left, int top, int right,
                           int bottom, const Bitmap32& picture, uint32_t now)
    : Width(picture.Width()),
      Height(picture.Height()),
      T0(now),
      T1(now + uint32_t(std::max(duration, 0))),
      CurX(x0),
      CurY(y0),
      X0(x0),
      Y0(y0),
      X1(x1),
      Y1(y1),
      Left(left),
      Right(right),
      Top(top),
      Bottom(bottom),
      Picture(&picture)
{}

bool TSmoothSlide::Step(uint32_t now)
{
    const bool running = PieceRunning(T0, T1, now);
    if (!running || int32_t(now - T0) < 0) {
        CurX = X1;
        CurY = Y1;
    } else {
        // Linear in the time since T0, from X0 at T0 to X1 at T1.
        const double elapsed = double(now - T0), span = double(T1 - T0);
        CurX = float(X0 + (double(X1) - X0) * elapsed / span);
        CurY = float(Y0 + (double(Y1) - Y0) * elapsed / span);
    }
    const Span h = SlotSpan(Left, Right, CurX);
    const Span v = SlotSpan(Top, Bottom, CurY);
    if (h.Visible && v.Visible) {
        // Both rectangles have the same width and height, so the piece is drawn unscaled.
        DstRectF = {std::min(h.DstFrom, h.DstTo), std::min(v.DstFrom, v.DstTo), std::max(h.DstFrom, h.DstTo),
                    std::max(v.DstFrom, v.DstTo)};
        SrcRectF = {std::min(h.SrcFrom, h.SrcTo), std::min(v.SrcFrom, v.SrcTo), std::max(h.SrcFrom, h.SrcTo),
                    std::max(v.SrcFrom, v.SrcTo)};
    } else {
        // A piece that has left its slot on either axis yields empty rectangles.
        DstRectF = SrcRectF = RectF{};
    }
    return running;
}

}  // namespace ss
