#include "trans/effects_shape.h"

#include "trans/region.h"
#include "trans/region_copy.h"
#include "trans/rounding.h"
#include "trans/trans_thread.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ss {

namespace {

constexpr int kChaosStar = 9;
constexpr int kChaosStarFrames = 256;

int C(double v)
{
    return CeilInt(v);
}

// The triangles of one frame; their union is the frame's region.
class Triangles {
public:
    void T(Point a, Point b, Point c) { pieces_.push_back(Region::Triangle(a, b, c)); }
    Region Union() const { return UnionAll(pieces_); }

private:
    std::vector<Region> pieces_;
};

// Clock hands (7, 8) and quarter clocks (12 to 15) hold only the triangle finished in the
// previous phase and the growing one; earlier ones stay revealed in the scratch.
void BuildShape(Triangles& r, int index, double p, int W, int H)
{
    const int w = W / 2;
    const int h = H / 2;
    const Point c{w, h};
    switch (index) {
    case 1: r.T({0, 0}, {0, C(2 * H * p)}, {C(2 * W * p), 0}); break;
    case 2: r.T({W, 0}, {W, C(2 * H * p)}, {W - C(2 * W * p), 0}); break;
    case 3: r.T({W, H}, {W, H - C(2 * H * p)}, {W - C(2 * W * p), H}); break;
    case 4: r.T({0, H}, {0, H - C(2 * H * p)}, {C(2 * W * p), H}); break;
    case 5:
        r.T({0, 0}, c, {C(W * p), 0});
        r.T({0, H}, c, {0, H - C(H * p)});
        r.T({W, H}, c, {W - C(W * p), H});
        r.T({W, 0}, c, {W, C(H * p)});
        break;
    case 6:
        r.T({W, 0}, c, {W - C(W * p), 0});
        r.T({0, 0}, c, {0, C(H * p)});
        r.T({0, H}, c, {C(W * p), H});
        r.T({W, H}, c, {W, H - C(H * p)});
        break;
    case 7:
        if (p <= 0.25) {
            r.T({0, 0}, c, {C(4 * W * p), 0});
        } else if (p <= 0.5) {
            r.T({0, 0}, c, {W, 0});
            r.T({W, 0}, c, {W, C(4 * H * (p - 0.25))});
        } else if (p <= 0.75) {
            r.T({W, 0}, c, {W, H});
            r.T({W, H}, c, {W - C(4 * W * (p - 0.5)), H});
        } else {
            r.T({W, H}, c, {0, H});
            r.T({0, H}, c, {0, H - C(4 * H * (p - 0.75))});
        }
        break;
    case 8:
        if (p <= 0.25) {
            r.T({0, 0}, c, {0, C(4 * H * p)});
        } else if (p <= 0.5) {
            r.T({0, 0}, c, {0, H});
            r.T({0, H}, c, {C(4 * W * (p - 0.25)), H});
        } else if (p <= 0.75) {
            r.T({0, H}, c, {W, H});
            r.T({W, H}, c, {W, H - C(4 * H * (p - 0.5))});
        } else {
            r.T({W, H}, c, {W, 0});
            r.T({W, 0}, c, {W - C(4 * W * (p - 0.75)), 0});
        }
        break;
    case 10:
        r.T({0, 0}, {0, H}, {C(W * p), H - C(H * p)});
        r.T({W, H}, {W, 0}, {W - C(W * p), C(H * p)});
        break;
    case 11:
        for (int j = 0; j <= 6; ++j) {
            for (int k = 0; k <= 6; ++k) {
                const int x = j * W / 6;
                const int y = k * H / 6;
                r.T({x, y}, {x, y + C(H * p / 3)}, {x + C(W * p / 3), y});
            }
        }
        break;
    case 12:
    case 13:
    case 14:
    case 15: {
        const double run = (W + H) * p;
        const int s = C(run);
        if (index == 12) {
            if (s <= W) {
                r.T({0, 0}, {0, H}, {s, 0});
            } else {
                r.T({0, 0}, {0, H}, {W, 0});
                r.T({W, 0}, {0, H}, {W, C(run - W)});
            }
        } else if (index == 13) {
            if (s <= H) {
                r.T({W, H}, {0, H}, {W, H - s});
            } else {
                r.T({0, H}, {W, H}, {W, 0});
                r.T({W, 0}, {0, H}, {W - C(run - H), 0});
            }
        } else if (index == 14) {
            if (s <= W) {
                r.T({W, H}, {W, 0}, {W - s, H});
            } else {
                r.T({W, H}, {W, 0}, {0, H});
                r.T({0, H}, {W, 0}, {0, H - C(run - W)});
            }
        } else {
            if (s <= H) {
                r.T({0, 0}, {W, 0}, {0, s});
            } else {
                r.T({W, 0}, {0, 0}, {0, H});
                r.T({0, H}, {W, 0}, {C(run - H), H});
            }
        }
        break;
    }
    case 16:
        r.T({0, 0}, {0, C(H * p)}, {C(W * p), 0});
        r.T({W, 0}, {W, C(H * p)}, {W - C(W * p), 0});
        r.T({W, H}, {W, H - C(H * p)}, {W - C(W * p), H});
        r.T({0, H}, {0, H - C(H * p)}, {C(W * p), H});
        break;
    case 17:
        r.T(c, {w, h - C(H * p)}, {w - C(W * p), h});
        r.T(c, {w, h - C(H * p)}, {w + C(W * p), h});
        r.T(c, {w, h + C(H * p)}, {w + C(W * p), h});
        r.T(c, {w, h + C(H * p)}, {w - C(W * p), h});
        break;
    case 18:
        r.T({0, 0}, {0, C(H * p)}, {C(W * p), 0});
        r.T({W, H}, {W, H - C(H * p)}, {W - C(W * p), H});
        break;
    case 19:
        r.T({W, 0}, {W, C(H * p)}, {W - C(W * p), 0});
        r.T({0, H}, {0, H - C(H * p)}, {C(W * p), H});
        break;
    default: break;
    }
}

// Frame i of the chaos star: a triangle from the centre whose outer corners, a quarter turn
// apart, turn one radian per frame and move outwards. Horizontal offsets scale with the
// height and vertical ones with the width.
void BuildChaosStar(Triangles& r, int i, int W, int H)
{
    const int w = W / 2;
    const int h = H / 2;
    auto corner = [&](double angle) {
        return Point{w + Rint(std::cos(angle) * i * H / kChaosStarFrames),
                     h + Rint(std::sin(angle) * i * W / kChaosStarFrames)};
    };
    r.T({w, h}, corner(i), corner(i + std::numbers::pi / 2));
}

}  // namespace

void RunShapeEffect(TTransThread& t, int index)
{
    const int D = t.Flags().TransDuration;
    if (D <= 0)
        return;  // no time to spread over; the closing frame makes it a cut
    t.Flags().TransLoopStart = t.MsClock();
    double p = 0;
    int i = 0;
    Region shown;  // where the frame shows the new picture: all that earlier frames revealed
    while (p < 1 && !t.Stopped()) {
        p = double(t.MsClock() - t.Flags().TransLoopStart) / D;
        Triangles r;
        int delay = 0;
        if (index == kChaosStar) {
            // The remaining time spread over the remaining frames: always 256 frames.
            delay = i < kChaosStarFrames ? FloorInt(D * (1 - p) / (kChaosStarFrames - i)) : 2;
            ++i;
            p = double(i) / kChaosStarFrames;
            BuildChaosStar(r, i, t.Width, t.Height);
        } else {
            BuildShape(r, index, p, t.Width, t.Height);
        }
        shown = Union(shown, r.Union());
        // One pass writes the whole frame from the two pictures: no first copy of the old
        // picture, no work picture copied over the frame.
        ComposeThroughRegion(t.FNewPic, t.FOldPic, t.FFrame, shown);
        t.PresentFrame();
        // The chaos star's frames are steps spread over the time left; the other shapes grow
        // with the clock.
        if (index != kChaosStar)
            t.FramePause(2);
        else if (delay > 0)
            t.Sleep(uint32_t(std::min(delay, 100)));
    }
}

}  // namespace ss
