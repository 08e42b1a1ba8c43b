#include "trans/effects_line_drop.h"

#include "trans/rounding.h"
#include "trans/smooth_fold.h"
#include "trans/trans_thread.h"

namespace ss {

namespace {

// The band swept and the edge line stretched over the part not yet reached. Both are
// committed, so the stretched line stays until the band replaces it with the true picture.
struct LineDrop {
    int FromX, FromY, ToX, ToY, ExtentX, ExtentY;
    // The stretched line's destination and source, given the edge position.
    Rect (*Destination)(int edge, int w, int h);
    Rect (*Source)(int edge, int w, int h);
};

constexpr LineDrop kLineDrops[] = {
    {0, 0, 1, 0, 0, 1,
     [](int x, int w, int h) {
         return Rect{x, 0, w, h};
     },
     [](int x, int, int h) {
         return Rect{x, 0, x + 1, h};
     }},
    {1, 0, 0, 0, 0, 1,
     [](int x, int, int h) {
         return Rect{0, 0, x, h};
     },
     [](int x, int, int h) {
         return Rect{x, 0, x + 1, h};
     }},
    {0, 0, 0, 1, 1, 0,
     [](int y, int w, int h) {
         return Rect{0, y, w, h};
     },
     [](int y, int w, int) {
         return Rect{0, y, w, y + 1};
     }},
    {0, 1, 0, 0, 1, 0,
     [](int y, int w, int) {
         return Rect{0, 0, w, y};
     },
     [](int y, int w, int) {
         return Rect{0, y, w, y + 1};
     }},
};

}  // namespace

void RunLineDropEffect(TTransThread& t, int index)
{
    if (index < 1 || index > 4)
        return;
    const LineDrop& drop = kLineDrops[index - 1];
    const int w = t.Width, h = t.Height;
    // The table holds unit positions and extents: 1 stands for the full width or height.
    TSmoothFold fold(drop.FromX * w, drop.FromY * h, t.Flags().TransDuration, drop.ToX * w, drop.ToY * h,
                     drop.ExtentX * w, drop.ExtentY * h, t.FNewPic, false, t.MsClock());
    const bool horizontal = index <= 2;
    t.Flags().TransLoopStart = t.MsClock();
    while (fold.FoldStep(t.MsClock()) && !t.Stopped()) {
        t.BeginFrame();
        t.FSrcRect = fold.SrcRect;
        t.FDstRect = fold.DstRect;
        t.DrawNew();
        const int edge = horizontal ? Rint(fold.CurX) : Rint(fold.CurY);
        t.FDstRect = drop.Destination(edge, w, h);
        t.FSrcRect = drop.Source(edge, w, h);
        t.DrawNew();
        t.PresentFrame();
        t.FramePause(2);
    }
}

}  // namespace ss
