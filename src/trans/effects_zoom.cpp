/*
 * Grows the new picture, or its halves or quarters, over the old one. CreateZooms builds TZoom
 * pieces for the effect index, and RunZoomEffect steps them all each frame, scaling each piece's
 * fixed source rectangle of FNewPic into its current destination in the frame, until every piece's
 * time is up or the thread stops. An unknown index gives no pieces, so the loop ends after one
 * unpresented frame.
 */
#include "trans/effects_zoom.h"

#include "trans/effects_zoom_piece.h"
#include "trans/trans_thread.h"

#include <vector>

namespace ss {

namespace {

// The zooms of one effect, in creation order.
std::vector<TZoom> CreateZooms(TTransThread& t, int index)
{
    const int W = t.Width;
    const int H = t.Height;
    const int D = t.Flags().TransDuration;
    const uint32_t now = t.MsClock();
    const Rect full{0, 0, W, H};
    std::vector<TZoom> zooms;
    auto add = [&](int x0, int y0, int w0, int h0, double x1, double y1, double w1, double h1, const Rect& src) {
        // All pieces share D and the clock reading now, so they reach their places together.
        zooms.emplace_back(x0, y0, w0, h0, D, x1, y1, w1, h1, src, t.FNewPic, now);
    };
    switch (index) {
    case 1: add(W / 2, H / 2, 0, 0, 0, 0, W, H, full); break;
    case 2: add(0, 0, 0, 0, 0, 0, W, H, full); break;
    case 3: add(W, 0, 0, 0, 0, 0, W, H, full); break;
    case 4: add(0, H, 0, 0, 0, 0, W, H, full); break;
    case 5: add(W, H, 0, 0, 0, 0, W, H, full); break;
    case 6: add(0, 0, 0, H, 0, 0, W, H, full); break;
    case 7: add(0, 0, W, 0, 0, 0, W, H, full); break;
    case 8: add(W, 0, 0, H, 0, 0, W, H, full); break;
    case 9: add(0, H, W, 0, 0, 0, W, H, full); break;
    case 10:
        add(0, 0, 0, H, 0, 0, W / 2, H, {0, 0, W / 2, H});
        add(W, 0, 0, H, W / 2, 0, W / 2, H, {W / 2, 0, W, H});
        break;
    case 11:
        add(0, 0, W, 0, 0, 0, W, H / 2, {0, 0, W, H / 2});
        add(0, H, W, 0, 0, H / 2, W, H / 2, {0, H / 2, W, H});
        break;
    case 12: {
        const int w = W / 2, h = H / 2, qx = W / 4, qy = H / 4;
        // Each quarter grows from the centre of its own place: for the top-left one, (W / 4, H /
        // 4).
        add(qx, qy, 0, 0, 0, 0, w, h, {0, 0, w, h});
        add(w + qx, qy, 0, 0, w, 0, w, h, {w, 0, W, h});
        add(qx, h + qy, 0, 0, 0, h, w, h, {0, h, w, H});
        add(w + qx, h + qy, 0, 0, w, h, w, h, {w, h, W, H});
        break;
    }
    default: break;
    }
    return zooms;
}

// One frame: the old picture with every zoom on top. The zoomed pieces are not committed. The
// new picture is opaque, so it is scaled straight into the frame rather than through the scratch.
bool FrameStep(TTransThread& t, std::vector<TZoom>& zooms)
{
    t.BeginFrame();
    bool running = false;
    for (TZoom& zoom : zooms) {
        // Step is called before the ||, so no zoom is skipped once another is known to be running.
        running = zoom.Step(t.MsClock()) || running;
        t.FSrcRect = zoom.SrcRect;
        t.FDstRect = zoom.DstRect;
        t.FNewPic.DrawTo(t.FFrame, t.FDstRect, t.FSrcRect);
    }
    if (running)
        t.PresentFrame();
    return running;
}

}  // namespace

void RunZoomEffect(TTransThread& t, int index)
{
    std::vector<TZoom> zooms = CreateZooms(t, index);
    // TransLoopStart is stamped before the first frame and again after each pause.
    t.Flags().TransLoopStart = t.MsClock();
    while (FrameStep(t, zooms) && !t.Stopped()) {
        t.FramePause(1);
        t.Flags().TransLoopStart = t.MsClock();
    }
}

}  // namespace ss
