/*
 * Runs the fade-unfold wipes. A TSmoothFold and a TFoldFade band are built with the same duration
 * and start time. Each frame draws the old picture, then the graded band, over the band's area and
 * shows the result. It then draws the part of the new picture that the fold has swept. The loop
 * ends when the fold reports it is finished or the thread is stopped.
 */
#include "trans/effects_fade_unfold.h"

#include "trans/effects_fade_band.h"
#include "trans/rounding.h"
#include "trans/smooth_fold.h"
#include "trans/trans_thread.h"

#include <memory>

namespace ss {

namespace {

struct FadeUnfoldPieces {
    std::unique_ptr<TSmoothFold> Edge;  // the hard edge: the new picture behind the band
    std::unique_ptr<TFoldFade> Band;
};

FadeUnfoldPieces CreatePieces(TTransThread& t, int index)
{
    const int W = t.Width;
    const int H = t.Height;
    const int D = t.Flags().TransDuration;
    // Band thickness is a tenth of the width for index 1 and 2, and of the height otherwise,
    // rounded up: W = 1920 gives 192.
    const int C = CeilInt((index <= 2 ? W : H) * 0.1);
    const uint32_t now = t.MsClock();
    FadeUnfoldPieces pieces;
    auto fold = [&](int x0, int y0, int x1, int y1, int ex, int ey) {
        pieces.Edge = std::make_unique<TSmoothFold>(x0, y0, D, x1, y1, ex, ey, t.FNewPic, false, now);
    };
    auto band = [&](int kind, int x0, int y0, int bw, int bh, double x1, double y1) {
        pieces.Band = std::make_unique<TFoldFade>(x0, y0, bw, bh, D, x1, y1, t.FNewPic, t.FOldPic, kind, now);
    };
    switch (index) {
    case 1:
        fold(-C, 0, W + C, 0, 0, H);
        band(1, -C, 0, C, H, W + C, 0);
        break;
    case 2:
        fold(W + C, 0, 0, 0, 0, H);
        band(2, W, 0, C, H, -C, 0);
        break;
    case 3:
        fold(0, -C, 0, H + C, W, 0);
        band(3, 0, -C, W, C, 0, H + C);
        break;
    default:
        fold(0, H + C, 0, 0, W, 0);
        band(4, 0, H, W, C, 0, -C);
        break;
    }
    return pieces;
}

// One frame: the band over the old picture, then the newly swept part behind it (committed).
bool FrameStep(TTransThread& t, FadeUnfoldPieces& pieces)
{
    t.BeginFrame();

    TFoldFade& band = *pieces.Band;
    // The band's result is ignored; only the fold decides when the effect ends.
    band.Step(t.MsClock());
    t.FSrcRect = band.SrcRect;
    t.FDstRect = band.DstRect;
    // The old picture goes under the band's area first, so the band's alpha blends onto the old
    // picture.
    t.FOldPic.DrawTo(t.FScratch, t.FDstRect, t.FSrcRect);
    band.Band.DrawTo(t.FScratch, t.FSrcRect, band.MaskRect);
    t.DrawScratch();

    TSmoothFold& edge = *pieces.Edge;
    const bool running = edge.FoldStep(t.MsClock());
    t.FSrcRect = edge.SrcRect;
    t.FDstRect = edge.DstRect;
    t.DrawNew();

    if (running)
        t.PresentFrame();
    return running;
}

}  // namespace

void RunFadeUnfoldEffect(TTransThread& t, int index)
{
    FadeUnfoldPieces pieces = CreatePieces(t, index);
    t.Flags().TransLoopStart = t.MsClock();
    while (FrameStep(t, pieces) && !t.Stopped()) {
        t.FramePause(2);
        t.Flags().TransLoopStart = t.MsClock();
    }
}

}  // namespace ss
