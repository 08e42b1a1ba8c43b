/*
 * Turns an effect index into pieces of the new picture and drives them frame by frame until all
 * have finished. SetUp fills two lists: TSmoothFold bands and growths, which follow the clock from
 * the shared Start, and TFold strips, which move a fixed step per frame. RunUnfoldEffect builds
 * the struct, calls SetUp once, then repeats FrameStep, which advances every piece and draws its
 * rectangle with DrawNew. FrameDelay is the pause between frames: it stays 2 for clock-driven
 * effects, and strip effects set it to spread their frame count over the duration D.
 */
#include "trans/effects_unfold.h"

#include "trans/fold.h"
#include "trans/rounding.h"
#include "trans/smooth_fold.h"
#include "trans/trans_thread.h"

#include <algorithm>
#include <vector>

namespace ss {

namespace {

// Upper bound on the Sleep between strip frames.
constexpr int kMaxFrameDelay = 100;

struct UnfoldEffect {
    TTransThread& T;
    int W, H, D;
    uint32_t Start;
    std::vector<TFold> Folds;
    std::vector<TSmoothFold> SmoothFolds;
    // Passed to FramePause between frames when there are no strips; the strip cases overwrite it
    // with their own per-frame delay.
    int FrameDelay = 2;

    // SF: a time-driven reveal from (x0, y0) to (x1, y1); a band, or growing from its start.
    void Band(int x0, int y0, int x1, int y1, int extentX, int extentY, int duration)
    {
        SmoothFolds.emplace_back(x0, y0, duration, x1, y1, extentX, extentY, T.FNewPic, false, Start);
    }
    // Without an explicit duration a band takes the whole effect time D, so all such bands end
    // together.
    void Band(int x0, int y0, int x1, int y1, int extentX, int extentY) { Band(x0, y0, x1, y1, extentX, extentY, D); }
    void Grow(int x0, int y0, int x1, int y1)
    {
        SmoothFolds.emplace_back(x0, y0, D, x1, y1, 0, 0, T.FNewPic, true, Start);
    }
    // TF: a strip moving (dx, dy) per frame for `steps` frames.
    void Strip(int x0, int y0, int extentX, int extentY, double dx, double dy, int steps)
    {
        Folds.emplace_back(x0, y0, extentX, extentY, steps, dx, dy, T.FNewPic);
    }

    void SetUp(int index);
    void SetUpLinesPass(int index);
    void SetUpCrossLines(int index);
    bool FrameStep();
};

void UnfoldEffect::SetUp(int index)
{
    // Ceiling and floor halves: with W = 801, cw = 401 and fw = 400, so a band of width cw from
    // the left and one from fw to the right cover every column, sharing column 400.
    const int cw = CeilInt(W / 2.0), fw = FloorInt(W / 2.0);
    const int ch = CeilInt(H / 2.0), fh = FloorInt(H / 2.0);
    // One tenth of the width and of the height, rounded up so ten columns or rows reach the far
    // edge.
    const int col = CeilInt(W / 10.0), row = CeilInt(H / 10.0);
    switch (index) {
    // Cases 1..4: one full-height or full-width band sweeping from one edge to the opposite one.
    case 1: Band(0, 0, W, 0, 0, H); break;
    case 2: Band(W, 0, 0, 0, 0, H); break;
    case 3: Band(0, 0, 0, H, W, 0); break;
    case 4: Band(0, H, 0, 0, W, 0); break;
    // Cases 5..8: the picture grows from one corner toward the opposite one.
    case 5: Grow(0, 0, W, H); break;
    case 6: Grow(W, 0, 0, H); break;
    case 7: Grow(W, H, 0, 0); break;
    case 8: Grow(0, H, W, 0); break;
    case 9:
        Band(0, 0, cw, 0, 0, H);
        Band(W, 0, fw, 0, 0, H);
        break;
    case 10:
        Band(cw, 0, 0, 0, 0, H);
        Band(fw, 0, W, 0, 0, H);
        break;
    case 11:
        // Four growths start at the corners and all end at the centre.
        Grow(0, 0, W / 2, H / 2);
        Grow(0, H, W / 2, H / 2);
        Grow(W, 0, W / 2, H / 2);
        Grow(W, H, W / 2, H / 2);
        break;
    case 12:
        // Each quadrant is swept by its own band, in directions that turn around the centre.
        Band(0, 0, cw, 0, 0, ch);
        Band(W, fh, fw, fh, 0, ch);
        Band(fw, 0, fw, ch, cw, 0);
        Band(0, H, 0, fh, cw, 0);
        break;
    case 13:
        for (int j = 1; j <= 10; ++j) {
            // Cases 13 and 15: ten columns or rows, alternating direction by the parity of j.
            const int x = Rint(W * (j - 1) / 10.0);
            if (j % 2)
                Band(x, 0, x, H, col, 0);
            else
                Band(x, H, x, 0, col, 0);
        }
        break;
    case 14:
        for (int j = 1; j <= 10; ++j) {
            const int x = Rint(W * (j - 1) / 10.0);
            // Column j starts (j - 1) half heights above the top and has j tenths of D; with H =
            // 600, column 3 starts at y = -600 and has 3D/10 to reach H.
            Band(x, Rint(-(H / 2.0) * (j - 1)), x, H, col, 0, D * j / 10);
        }
        break;
    case 15:
        for (int j = 1; j <= 10; ++j) {
            const int y = Rint(H * (j - 1) / 10.0);
            if (j % 2)
                Band(0, y, W, y, 0, row);
            else
                Band(W, y, 0, y, 0, row);
        }
        break;
    case 16:
        for (int j = 1; j <= 10; ++j) {
            const int y = Rint(H * (j - 1) / 10.0);
            Band(Rint(-(W / 2.0) * (j - 1)), y, W, y, 0, row, D * j / 10);
        }
        break;
    case 17:
        Band(0, 0, 0, H, cw, 0);
        Band(fw, H, fw, 0, cw, 0);
        break;
    case 18:
        Band(0, 0, W, 0, 0, ch);
        Band(W, fh, 0, fh, 0, ch);
        break;
    case 19:
        for (int k = 0; k <= 9; ++k) {
            // Row k's band from the left starts k quarter widths out and stops at (10 - k) tenths
            // of W; the same row's band from the right, built below, starts (9 - k) quarter widths
            // past the right edge and stops at (9 - k) tenths, so the meeting point steps left a
            // tenth per row. With W = 800, row 2 runs from -400 to 640 and from 2200 to 560.
            const int y = H * k / 10;
            Band(Rint(-W * k / 4.0), y, CeilInt(W - (W / 10.0) * k), y, 0, row);
        }
        for (int g = 1; g <= 10; ++g) {
            const int r = 10 - g, y = H * (g - 1) / 10;
            Band(Rint(W + W * r / 4.0), y, FloorInt((W / 10.0) * r), y, 0, row);
        }
        break;
    case 20:
        for (int k = 0; k <= 9; ++k) {
            // Case 19 again with columns: bands from above and below meet along a diagonal.
            const int x = W * k / 10;
            Band(x, Rint(-H * k / 4.0), x, CeilInt(H - (H / 10.0) * k), col, 0);
        }
        for (int g = 1; g <= 10; ++g) {
            const int r = 10 - g, x = W * (g - 1) / 10;
            Band(x, Rint(H + H * r / 4.0), x, FloorInt((H / 10.0) * r), col, 0);
        }
        break;
    case 21: {
        // n frames of W / n pixels carry each strip across the picture. A picture under 4 pixels
        // wide gives n = 0 and no pieces, so the loop runs FrameStep once and stops. With W = 800
        // and D = 2000: n = 200, strips 2 pixels wide move 4 pixels a frame, and FrameDelay is 10.
        const int n = W / 4;
        if (n <= 0)
            return;
        Strip(0, 0, CeilInt(double(W) / n / 2), H, double(W) / n, 0, n);
        // The negative extent puts the strip left of its anchor: at W with extent -2 it covers [W
        // - 2, W].
        Strip(W, 0, -CeilInt(double(W) / n / 2), H, -double(W) / n, 0, n);
        FrameDelay = FloorInt(double(D) / n);
        break;
    }
    case 22: {
        const int n = H / 4;
        if (n <= 0)
            return;
        Strip(0, 0, W, CeilInt(double(H) / n / 2), 0, double(H) / n, n);
        Strip(0, H, W, -CeilInt(double(H) / n / 2), 0, -double(H) / n, n);
        FrameDelay = FloorInt(double(D) / n);
        break;
    }
    case 23: {
        // The second strip starts a picture width outside and comes back over the first pass.
        const int n = W / 4;
        if (n <= 0)
            return;
        Strip(0, 0, CeilInt(double(W) / n / 2), H, double(W) / n, 0, n);
        // Starting at 2W and moving W / n per frame, this strip spends its first n frames outside
        // the picture, enters as the first strip finishes and reaches 0 after 2n frames;
        // FrameDelay is halved to spread those 2n frames over D.
        Strip(2 * W, 0, -CeilInt(double(W) / n / 2 + 1), H, -double(W) / n, 0, 2 * n);
        FrameDelay = FloorInt(double(D) / n / 2);
        break;
    }
    case 24: {
        const int n = H / 4;
        if (n <= 0)
            return;
        Strip(0, 0, W, CeilInt(double(H) / n / 2), 0, double(H) / n, n);
        Strip(0, 2 * H, W, -CeilInt(double(H) / n / 2 + 1), 0, -double(H) / n, 2 * n);
        FrameDelay = FloorInt(double(D) / n / 2);
        break;
    }
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34: SetUpLinesPass(index); break;
    case 35:
    case 36:
    case 37:
    case 38: SetUpCrossLines(index); break;
    case 39:
        for (int j = 1; j <= 10; ++j) {
            const int x = Rint(W * (j - 1) / 10.0);
            if (j % 2)
                Band(x, -(j - 1) * H, x, H, col, 0, j * (D / 10));
            else
                Band(x, j * H, x, 0, col, 0, j * (D / 10));
        }
        break;
    case 40:
        for (int j = 1; j <= 10; ++j) {
            const int y = Rint(H * (j - 1) / 10.0);
            if (j % 2)
                Band(-(j - 1) * W, y, W, y, 0, row, j * (D / 10));
            else
                Band(j * W, y, 0, y, 0, row, j * (D / 10));
        }
        break;
    case 41: {
        // Four strips one strip width apart enter after c, 2c and 3c frames: four passes.
        const int c = W / 8;
        if (c <= 0)
            return;
        // e is a quarter of the per-frame step W / c, rounded up. Strip k starts k picture widths
        // to the left, shifted right by k strip widths, and moves for (k + 1)c frames, ending at W
        // + k*e. With W = 800: c = 100, e = 2, steps of 8 pixels, and strip 1 starts at -798.
        const int e = CeilInt(double(W) / c / 4);
        for (int k = 0; k <= 3; ++k)
            Strip(k * e - k * W, 0, e, H, double(W) / c, 0, (k + 1) * c);
        // Four passes of c frames; with D = 2000 and c = 100 this gives floor(1900 / 400) = 4.
        FrameDelay = FloorInt(double(D - c) / c / 4);
        break;
    }
    case 42: {
        const int c = H / 8;
        if (c <= 0)
            return;
        const int e = CeilInt(double(H) / c / 4);
        for (int k = 0; k <= 3; ++k)
            Strip(0, k * e - k * H, W, e, 0, double(H) / c, (k + 1) * c);
        FrameDelay = FloorInt(double(D - c) / c / 4);
        break;
    }
    default: break;
    }
}

// Indices 25..34: 32 rows (25..29) or columns (30..34); the odd ones cross the picture, the
// even ones start where the pattern says and cross it in the second half, or together.
void UnfoldEffect::SetUpLinesPass(int index)
{
    // Indices 25..29 pick rows and 30..34 columns; variant picks the entry of passes[], so only
    // 25..34 may reach this method.
    const bool rows = index <= 29;
    const int variant = rows ? index - 25 : index - 30;
    // Along the direction of travel: size L; start and end of the odd and the even lines.
    const int L = rows ? W : H;
    struct Pass {
        int OddFrom, OddTo, EvenFrom, EvenTo;
        bool HalfTime;  // odd lines take D div 2, even ones D; else all take D
    };
    // Variant 0: odd lines go 0 to L in D / 2, while even lines start a full length before the
    // edge and cover 2L in D. Variant 4 sends odd and even lines in opposite directions over the
    // same time.
    const Pass passes[] = {
        {0, L, -L, L, true}, {L, 0, 2 * L, 0, true}, {0, L, 2 * L, 0, true}, {L, 0, -L, L, true}, {0, L, L, 0, false},
    };
    const Pass& p = passes[variant];
    const int thick = rows ? CeilInt(H / 32.0) : CeilInt(W / 32.0);
    for (int t = 1; t <= 32; ++t) {
        const int across = (t - 1) * thick;
        const bool odd = t % 2;
        const int from = odd ? p.OddFrom : p.EvenFrom, to = odd ? p.OddTo : p.EvenTo;
        const int duration = odd && p.HalfTime ? D / 2 : D;
        if (rows)
            Band(from, across, to, across, 0, thick, duration);
        else
            Band(across, from, across, to, thick, 0, duration);
    }
}

// Indices 35..38: vertical and horizontal lines together, then passes back the other way.
void UnfoldEffect::SetUpCrossLines(int index)
{
    // Both directions take the same frame count n, from the smaller side, so neither step sx nor
    // sy falls below 4 pixels.
    const int n = std::min(W / 4, H / 4);
    if (n <= 0)
        return;
    const double sx = double(W) / n, sy = double(H) / n;
    const int ex = CeilInt(sx / 2), ey = CeilInt(sy / 2);
    const int ex1 = CeilInt(sx / 2 + 1), ey1 = CeilInt(sy / 2 + 1);
    const bool fromLeft = index == 35 || index == 36;
    const bool fromBottom = index == 35 || index == 37;
    // A vertical and a horizontal strip cross together for n frames; the two strips placed about a
    // picture size outside run 2n frames, so they enter only after n frames and cross back the
    // other way.
    if (fromLeft)
        Strip(0, 0, ex, H, sx, 0, n);
    else
        Strip(W - 1, 0, -ex, H, -sx, 0, n);
    if (fromBottom) {
        Strip(0, H - 1, W, -ey, 0, -sy, n);
        Strip(0, -H - 1, W, ey1, 0, sy, 2 * n);
    } else {
        Strip(0, 0, W, ey, 0, sy, n);
        Strip(0, 2 * H, W, -ey1, 0, -sy, 2 * n);
    }
    if (fromLeft)
        Strip(2 * W, 0, -ex1, H, -sx, 0, 2 * n);
    else
        Strip(-W - 1, 0, ex1, H, sx, 0, 2 * n);
    // 2n frames in all; with D = 2000 and n = 150 this gives floor(1850 / 300) = 6.
    FrameDelay = FloorInt(double(D - n) / n / 2);
}

bool UnfoldEffect::FrameStep()
{
    T.BeginFrame();
    bool running = false;
    for (TFold& fold : Folds) {
        // FoldStep is called before the ||, so every strip advances even once another has reported
        // that it is still running.
        running = fold.FoldStep() || running;
        T.FSrcRect = fold.SrcRect;
        T.FDstRect = fold.DstRect;
        T.DrawNew();
    }
    for (TSmoothFold& fold : SmoothFolds) {
        // Each smooth fold reads the clock itself, so the pieces of one frame may see slightly
        // different times.
        running = fold.FoldStep(T.MsClock()) || running;
        T.FSrcRect = fold.SrcRect;
        T.FDstRect = fold.DstRect;
        T.DrawNew();
    }
    // A frame in which every piece reports its end is drawn but not presented, and the caller
    // stops after it.
    if (running)
        T.PresentFrame();
    return running;
}

}  // namespace

void RunUnfoldEffect(TTransThread& t, int index)
{
    // Aggregate order fills T, W, H, D and Start; Start is read once here, so every clock-driven
    // piece shares one starting instant.
    UnfoldEffect effect{t, t.Width, t.Height, t.Flags().TransDuration, t.MsClock(), {}, {}};
    effect.SetUp(index);
    bool running;
    // FrameStep runs at least once, even when SetUp made no pieces. For strips, a FrameDelay of 0
    // or below, as when D is shorter than the frame count, means no sleep; longer delays are
    // capped at kMaxFrameDelay.
    do {
        running = effect.FrameStep();
        // Strips move a fixed step per frame, at their own pace; bands and growths go with the
        // clock.
        if (effect.Folds.empty())
            t.FramePause(uint32_t(effect.FrameDelay));
        else if (effect.FrameDelay > 0)
            t.Sleep(uint32_t(std::min(effect.FrameDelay, kMaxFrameDelay)));
    } while (running && !t.Stopped());
}

}  // namespace ss
