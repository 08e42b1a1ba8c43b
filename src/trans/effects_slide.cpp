/*
 * Sets up the sliding effects as TSmoothSlide pieces, which are parts of the new picture moving
 * home or parts of the old picture moving out, plus TSmoothFold pieces. All pieces share one start
 * time. Each frame steps every piece with the current clock and rounds its float rectangles to
 * integer ones. It draws each piece from its own picture and presents the frame while any piece
 * still runs.
 */
#include "trans/effects_slide.h"

#include "trans/rounding.h"
#include "trans/smooth_fold.h"
#include "trans/smooth_slide.h"
#include "trans/trans_thread.h"

#include <vector>

namespace ss {

namespace {

struct SlideEffect {
    TTransThread& T;
    int W, H, D;
    uint32_t Start;
    std::vector<TSmoothSlide> Slides;
    std::vector<TSmoothFold> Folds;

    // A piece of the new picture that slides from (x0, y0) home into the slot.
    void Slide(int left, int top, int right, int bottom, double x0, double y0, int duration)
    {
        // New pieces end at offset (0, 0), their home position.
        Slides.emplace_back(float(x0), float(y0), duration, 0.0f, 0.0f, left, top, right, bottom, T.FNewPic, Start);
    }
    void Slide(int left, int top, int right, int bottom, double x0, double y0)
    {
        Slide(left, top, right, bottom, x0, y0, D);
    }
    // A piece of the old picture that slides out of its slot to (x1, y1).
    void SlideOut(int left, int top, int right, int bottom, double x1, double y1)
    {
        // Old pieces start at home and end at offset (x1, y1).
        Slides.emplace_back(0.0f, 0.0f, D, float(x1), float(y1), left, top, right, bottom, T.FOldPic, Start);
    }
    void Grow(int x0, int y0, int x1, int y1, int extentX, int extentY)
    {
        Folds.emplace_back(x0, y0, D, x1, y1, extentX, extentY, T.FNewPic, true, Start);
    }

    void SetUp(int index);
    bool FrameStep();
};

void SlideEffect::SetUp(int index)
{
    const int w2 = W / 2, h2 = H / 2;
    switch (index) {
    // Cases 1 to 8 slide the whole new picture home from one start offset; case 1 starts at (-W,
    // -H).
    case 1: Slide(0, 0, W, H, -W, -H); break;
    case 2: Slide(0, 0, W, H, W, -H); break;
    case 3: Slide(0, 0, W, H, W, H); break;
    case 4: Slide(0, 0, W, H, -W, H); break;
    case 5: Slide(0, 0, W, H, -W, 0); break;
    case 6: Slide(0, 0, W, H, W, 0); break;
    case 7: Slide(0, 0, W, H, 0, H); break;
    case 8: Slide(0, 0, W, H, 0, -H); break;
    case 9:
        Slide(0, 0, w2, H, -w2, 0);
        Slide(w2, 0, W, H, w2, 0);
        break;
    case 10:
        // Door Open: the old halves move out while the new picture opens between them.
        SlideOut(0, 0, w2, H, -w2, 0);
        SlideOut(w2, 0, W, H, w2, 0);
        Grow(w2 - 1, 0, 0, 0, 2, H);
        Grow(w2 + 1, 0, W, 0, 0, H);
        break;
    case 11:
        Slide(0, 0, w2, h2, -w2, -h2);
        Slide(w2, 0, W, h2, w2, -h2);
        Slide(0, h2, w2, H, -w2, h2);
        Slide(w2, h2, W, H, w2, h2);
        break;
    case 12:
        Slide(0, 0, w2, h2, -w2, 0);
        Slide(w2, 0, W, h2, 0, -h2);
        Slide(0, h2, w2, H, 0, h2);
        Slide(w2, h2, W, H, w2, 0);
        break;
    case 13:
        for (int j = 1; j <= 5; ++j)
            Slide(W * (2 * j - 2) / 10, 0, W * (2 * j - 1) / 10, H, 0, -H);
        for (int j = 1; j <= 5; ++j)
            Slide(W * (2 * j - 1) / 10, 0, W * (2 * j) / 10, H, 0, H);
        break;
    case 14:
        // The stagger mixes pixels into milliseconds; that is the effect's look.
        for (int j = 1; j <= 10; ++j)
            Slide(W * (j - 1) / 10, 0, W * j / 10, H, 0, Rint(0.75 * H * (j - 1) - j * H), (H / 10) * j - H + D);
        break;
    case 15:
        for (int j = 1; j <= 5; ++j) {
            Slide(0, H * (2 * j - 2) / 10, W, H * (2 * j - 1) / 10, -W, 0);
            Slide(0, H * (2 * j - 1) / 10, W, H * (2 * j) / 10, W, 0);
        }
        break;
    case 16:
        for (int j = 1; j <= 10; ++j)
            Slide(0, H * (j - 1) / 10, W, H * j / 10, Rint(0.75 * W * (j - 1) - j * W), 0, (W / 10) * j - W + D);
        break;
    case 17:
        Slide(0, 0, w2, H, 0, -H);
        Slide(w2, 0, W, H, 0, H);
        break;
    case 18:
        Slide(0, 0, W, h2, -W, 0);
        Slide(0, h2, W, H, W, 0);
        break;
    case 19:
        for (int j = 1; j <= 10; ++j) {
            const int l = j - 1;
            Slide(0, H * l / 10, Rint(W - 0.1 * l * W), H * j / 10, Rint(0.75 * W * l - j * W), 0,
                  (W / 10) * j + D - W);
        }
        for (int k = 1; k <= 10; ++k)
            Slide(Rint(0.1 * k * W), H * (10 - k) / 10, W, H * (11 - k) / 10, Rint(k * W - 0.75 * W * (k - 1)), 0,
                  (W / 10) * k - W + D);
        break;
    case 20:
        for (int j = 1; j <= 10; ++j) {
            const int l = j - 1;
            Slide(W * l / 10, 0, W * j / 10, Rint(H - 0.1 * l * H), 0, Rint(0.75 * H * l - j * H),
                  (H / 10) * j + D - H);
        }
        // The lower parts start one pixel above their row: the look of the effect.
        for (int k = 1; k <= 10; ++k)
            Slide(W * (10 - k) / 10, Rint(0.1 * k * H) - 1, W * (11 - k) / 10, H, 0, Rint(k * H - 0.75 * H * (k - 1)),
                  (H / 10) * k - H + D);
        break;
    case 21:
    case 22: {
        // Cases 21 and 22: ten strips each start a tenth of the width away, rounded up, negative
        // for 21 and positive for 22; W = 1000 gives -100 or 100.
        const int from = index == 21 ? -CeilInt(W / 10.0) : CeilInt(W / 10.0);
        for (int j = 1; j <= 10; ++j)
            Slide(W * (j - 1) / 10, 0, W * j / 10, H, from, 0);
        break;
    }
    // An unknown index adds no piece, so the first FrameStep returns false without presenting.
    default: break;
    }
}

bool SlideEffect::FrameStep()
{
    // A failed BeginFrame ends the effect before any piece is stepped.
    if (!T.BeginFrame())
        return false;
    bool running = false;
    for (TSmoothSlide& slide : Slides) {
        // Step comes before the ||, so every piece is stepped each frame, even after another has
        // already reported running.
        running = slide.Step(T.MsClock()) || running;
        // A piece whose source rectangle equals a default RectF draws nothing this frame, but its
        // step result still counts.
        if (slide.SrcRectF == RectF{})
            continue;
        T.FSrcRect = {Rint(slide.SrcRectF.Left), Rint(slide.SrcRectF.Top), Rint(slide.SrcRectF.Right),
                      Rint(slide.SrcRectF.Bottom)};
        T.FDstRect = {Rint(slide.DstRectF.Left), Rint(slide.DstRectF.Top), Rint(slide.DstRectF.Right),
                      Rint(slide.DstRectF.Bottom)};
        // The picture pointer stored in SetUp chooses between drawing from the old picture and
        // from the new one.
        if (slide.Picture == &T.FOldPic)
            T.DrawOld();
        else
            T.DrawNew();
    }
    // Folds are stepped and drawn after all slides, so they land on top.
    for (TSmoothFold& fold : Folds) {
        running = fold.FoldStep(T.MsClock()) || running;
        T.FSrcRect = fold.SrcRect;
        T.FDstRect = fold.DstRect;
        T.DrawNew();
    }
    // Once nothing runs, the begun frame is not presented and the loop in RunSlideEffect ends.
    if (running)
        T.PresentFrame();
    return running;
}

}  // namespace

void RunSlideEffect(TTransThread& t, int index)
{
    // Start is read once, so every piece shares one time base.
    SlideEffect effect{t, t.Width, t.Height, t.Flags().TransDuration, t.MsClock(), {}, {}};
    effect.SetUp(index);
    TransFlags& flags = t.Flags();
    flags.TransLoopStart = t.MsClock();
    while (effect.FrameStep() && !t.Stopped()) {
        t.FramePause(1);
        flags.TransLoopStart = t.MsClock();
    }
}

}  // namespace ss
