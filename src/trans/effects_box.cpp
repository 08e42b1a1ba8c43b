#include "trans/effects_box.h"

#include "trans/rounding.h"
#include "trans/trans_thread.h"

#include <algorithm>

namespace ss {

namespace {

// Ceil(c / D x elapsed): how far the box has moved from its start, in pixels. Past the end it
// is held at c + 1, which ends either loop, so long or odd clock readings cannot overflow.
int BoxProgress(TTransThread& t, int c)
{
    const int d = t.Flags().TransDuration;
    const uint32_t elapsed = t.MsClock() - t.Flags().TransLoopStart;
    if (d <= 0)
        return c + 1;
    return CeilInt(std::min(double(c) / d * elapsed, double(c) + 1));
}

void BoxOut(TTransThread& t)
{
    const int w = t.Width, h = t.Height;
    const int c = w / 2;
    int d = 1;
    t.Flags().TransLoopStart = t.MsClock();
    while (d < c && !t.Stopped()) {
        t.BeginFrame();
        d = BoxProgress(t, c);
        const int g = Rint(double(h) / w * d);
        t.FSrcRect = t.FDstRect = Rect{c - d, h / 2 - g, c + d, h / 2 + g};
        t.DrawNew();
        t.PresentFrame();
        t.FramePause(2);
    }
}

void BoxIn(TTransThread& t)
{
    const int w = t.Width, h = t.Height;
    const int c = w / 2;
    int d = c;
    t.Flags().TransLoopStart = t.MsClock();
    while (d > 0 && !t.Stopped()) {
        t.BeginFrame();
        const int e = BoxProgress(t, c);
        d = c - e;
        const int g = Rint(double(h) / w * d);
        const Rect inner{e, h / 2 - g, d + c, h / 2 + g};
        t.FNewPic.DrawTo(t.FScratch, 0, 0);
        t.FOldPic.DrawTo(t.FScratch, inner, inner);
        t.FSrcRect = t.FDstRect = Rect{0, 0, w, h};
        t.DrawScratch();
        t.PresentFrame();
        t.FramePause(2);
    }
}

}  // namespace

void RunBoxEffect(TTransThread& t, int index)
{
    if (index == 1)
        BoxOut(t);
    else
        BoxIn(t);
}

}  // namespace ss
