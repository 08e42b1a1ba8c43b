#include "trans/effects_spiral.h"

#include "trans/rounding.h"
#include "trans/trans_thread.h"

#include <algorithm>
#include <cstdlib>

namespace ss {

namespace {

constexpr int kInsideOut = 1;

struct Spiral {
    int bw, bh;          // block size
    int x, y;            // block position
    int dx, dy;          // velocity
    int Lb, Tb, Rb, Bb;  // bounds of the current lap
    double P;            // estimated path length
    double S = 0;        // distance travelled
};

Spiral SetUp(int index, int W, int H)
{
    Spiral s{};
    s.bw = CeilInt(W / 8.0);
    s.bh = CeilInt(H / 8.0);
    if (index == kInsideOut) {
        s.Lb = W / 2 - s.bw;
        s.Tb = H / 2 - s.bh;
        s.Rb = W / 2;
        s.Bb = H / 2;
        s.x = s.Lb;
        s.y = s.Tb;
    } else {
        s.x = s.y = 0;
        s.Lb = s.Tb = -1;
        s.Rb = W - s.bw + 1;
        s.Bb = H - s.bh + 1;
    }
    s.dx = CeilInt(H / 64.0);  // the same step for both directions
    s.dy = 0;

    // The same estimate serves both directions.
    double a = W;
    double b = H - s.bh;
    s.P = a + b;
    b -= s.bh;
    a -= s.bw;
    while (a > 0 && b > 0) {
        s.P += a;
        a -= s.bw;
        if (a > 0) {
            s.P += b;
            b -= s.bh;
        }
    }
    return s;
}

// At the end of a run the block turns clockwise; the outward spiral widens its bounds by one
// block after each run, the inward one narrows them. Overshoot is taken back from S.
void Turn(Spiral& s, int index)
{
    const int sign = index == kInsideOut ? -1 : 1;
    if (s.x >= s.Rb && s.dx > 0) {
        s.Tb += sign * s.bh;
        s.S -= s.x - s.Rb;
        s.x = s.Rb;
        s.dy = s.dx;
        s.dx = 0;
    } else if (s.y >= s.Bb && s.dy > 0) {
        s.Rb -= sign * s.bw;
        s.S -= s.y - s.Bb;
        s.y = s.Bb;
        s.dx = -s.dy;
        s.dy = 0;
    } else if (s.x <= s.Lb && s.dx < 0) {
        s.Bb -= sign * s.bh;
        s.S -= s.Lb - s.x;
        s.x = s.Lb;
        s.dy = s.dx;
        s.dx = 0;
    } else if (s.y <= s.Tb && s.dy < 0) {
        s.Lb += sign * s.bw;
        s.S -= s.Tb - s.y;
        s.y = s.Tb;
        s.dx = -s.dy;
        s.dy = 0;
    }
}

bool Done(const Spiral& s, int index)
{
    if (index == kInsideOut)
        return s.x <= 0 && s.y <= 0;
    return s.Rb < s.Lb || s.Bb < s.Tb;
}

}  // namespace

void RunSpiralEffect(TTransThread& t, int index)
{
    const int W = t.Width;
    const int H = t.Height;
    if (W <= 0 || H <= 0)
        return;  // the block could not move
    const int D = t.Flags().TransDuration;
    Spiral s = SetUp(index, W, H);
    uint32_t t0 = t.MsClock();
    bool done = false;
    while (!done && !t.Stopped()) {
        t.BeginFrame();
        t.Flags().TransLoopStart = t.MsClock();
        t.FSrcRect = t.FDstRect = Intersect({s.x, s.y, s.x + s.bw, s.y + s.bh}, {0, 0, W, H});
        t.DrawNew();  // committed: the block leaves a trail
        t.PresentFrame();

        const uint32_t now = t.MsClock();
        if (now < t0)
            t0 = 0;
        const int step = std::abs(s.dx) + std::abs(s.dy);
        const int delay = int64_t(now - t0) < D ? FloorInt(step * double(D - int64_t(now - t0)) / (s.P - s.S)) : 0;
        if (delay > 0)
            t.Sleep(uint32_t(std::min(delay, 100)));

        s.x += s.dx;
        s.y += s.dy;
        s.S += step;
        Turn(s, index);
        done = Done(s, index);
    }
}

}  // namespace ss
