// What every effect shows at a quarter, half and three quarters of its run, on an old and a new
// picture with one colour per quadrant: which part of the frame shows the new picture, and
// which quadrant of which picture each part shows. The facts follow the geometry of each
// effect's pieces (where they start, which way they move, in which order), with a margin for
// rounding at every edge; they are not the families' arithmetic done again.

#include "effect_geometry.h"
#include "quadrant_film.h"
#include "trans/effect_catalogue.h"
#include "trans_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <map>
#include <set>

namespace ss::test {
namespace {

constexpr double kFractions[] = {0.25, 0.5, 0.75};
constexpr Pt kTopLeft{0, 0}, kTopRight{W, 0}, kBottomRight{W, H}, kBottomLeft{0, H}, kCentre{W / 2, H / 2};
const std::vector<double> kQuarters = {0.25, 0.25, 0.25, 0.25};

using Fact = std::function<void(const Film& film)>;

// Every shot shows `geometry`, which pins down at least a fifth of each frame.
Fact Shows(Geometry geometry, Margin margin = {})
{
    return [=](const Film& film) {
        for (const Shot& shot : film.Shots)
            EXPECT_GT(ExpectGeometry(shot, geometry, margin), kW * kH / 5) << "at " << shot.P;
    };
}

Fact Reveals(Revealed revealed, Margin margin = {})
{
    return Shows(Reveal(std::move(revealed)), margin);
}

// Ten equal columns or rows, numbered from 0.
int Column(double x)
{
    return std::clamp(int(std::floor(x / (W / 10))), 0, 9);
}
int Row(double y)
{
    return std::clamp(int(std::floor(y / (H / 10))), 0, 9);
}

std::vector<Slide> Columns(const std::function<Slide(int column)>& slide)
{
    std::vector<Slide> slides;
    for (int i = 0; i < 10; ++i)
        slides.push_back(slide(i));
    return slides;
}

// Door Open: the old halves move out sideways, each by up to half the width, and the new
// picture shows in place between them.
Source DoorOpen(double x, double y, double p)
{
    const double gap = p * W / 2;
    if (std::abs(x - W / 2) < gap)
        return {Pic::New, x, y};
    return {Pic::Old, x < W / 2 ? x + gap : x - gap, y};
}

// An edge running from `From` to `To` (picture sizes) within the first `Share` of the run.
struct Run {
    double From, To, Share = 1;
};

// 32 lines of Ceil(size / 32) pixels; the first, third, ... follow `odd`, the others `even`.
Fact Lines(bool rows, Run odd, Run even)
{
    const double width = rows ? std::ceil(H / 32) : std::ceil(W / 32);
    const Revealed revealed = [=](double x, double y, double p) {
        const int line = int(std::floor((rows ? y : x) / width));
        const Run& run = line % 2 == 0 ? odd : even;
        return Swept(rows ? x / W : y / H, run.From, run.To, p, run.Share);
    };
    // Lines are whole pixels: a margin across them would reach into the next line.
    return Reveals(revealed, rows ? Margin{1.5, 0.4} : Margin{0.4, 1.5});
}

// One pass of thin lines laid a fixed distance per frame: columns moving along x, or rows
// moving along y, from the near or the far edge, within [Begin, End] of the run.
struct Pass {
    bool AlongX;
    bool FromFar;
    double Begin, End;
};

// Where no pass has come the old picture shows; where one pass has been, part of the pixels
// (its lines) show the new one; where another pass has been as well, more of them do, unless
// nearly all did already. Frames of these effects follow a frame count rather than the clock,
// so each front is given 10 pixels of slack, and a share is taken over 5 lines at least.
Fact Passes(std::vector<Pass> passes)
{
    return [passes](const Film& film) {
        constexpr double slack = 10;
        for (const Shot& shot : film.Shots) {
            SCOPED_TRACE(testing::Message() << "at " << shot.P);
            // The passes that have certainly reached each pixel; pixels near a front are left out.
            const auto reachedBy = [&](double x, double y, unsigned& mask) {
                mask = 0;
                for (size_t i = 0; i < passes.size(); ++i) {
                    const Pass& pass = passes[i];
                    const double size = pass.AlongX ? W : H, at = pass.AlongX ? x : y;
                    const double u = std::clamp((shot.P - pass.Begin) / (pass.End - pass.Begin), 0.0, 1.0);
                    const double ahead = pass.FromFar ? at - size * (1 - u) : size * u - at;
                    if (std::abs(ahead) < slack)
                        return false;
                    if (ahead > 0)
                        mask |= 1u << i;
                }
                return true;
            };
            std::map<unsigned, double> shares;
            for (unsigned mask = 0; mask < 1u << passes.size(); ++mask) {
                const double share = ShareNew(
                    shot,
                    [&](double x, double y) {
                        unsigned reached = 0;
                        return reachedBy(x, y, reached) && reached == mask;
                    },
                    5 * kW);
                if (!std::isnan(share))
                    shares[mask] = share;
            }
            for (const auto& [mask, share] : shares) {
                if (mask == 0) {
                    EXPECT_EQ(share, 0) << "where no pass has come";
                    continue;
                }
                if (std::popcount(mask) == 1) {
                    EXPECT_TRUE(share > 0.15 && share < 0.85) << "pass set " << mask << ": " << share;
                }
                for (size_t i = 0; i < passes.size(); ++i) {
                    const unsigned more = mask | 1u << i;
                    if (more != mask && shares.contains(more)) {
                        EXPECT_GE(shares[more], std::min(share + 0.1, 0.98)) << "pass set " << more << " over " << mask;
                    }
                }
            }
        }
    };
}

// Pieces drawn in a random order at an even pace: in place, more of the new picture at each
// shot; with `tolerance`, about as much as the fraction of the run.
Fact Scattered(double tolerance = 1)
{
    return [tolerance](const Film& film) {
        double before = 0;
        for (const Shot& shot : film.Shots) {
            const double share = ShareNew(shot);
            EXPECT_GT(share, before) << "at " << shot.P;
            EXPECT_LT(share, 1) << "at " << shot.P;
            EXPECT_NEAR(share, shot.P, tolerance) << "at " << shot.P;
            before = share;
        }
    };
}

// Whole rows (or columns) of the new picture appear at once.
Fact WholeLines(bool rows)
{
    return [rows](const Film& film) {
        for (const Shot& shot : film.Shots) {
            for (int a = 0; a < (rows ? kH : kW); ++a) {
                const double share = ShareNew(
                    shot, [&](double x, double y) { return int(rows ? y : x) == a; }, 1);
                EXPECT_TRUE(share == 0 || share == 1) << (rows ? "row " : "column ") << a << " at " << shot.P;
            }
        }
    };
}

// The first frames that showed the new picture at these pixels come in this order.
Fact ReachedInOrder(std::vector<Pt> pixels)
{
    return [pixels](const Film& film) {
        const auto first = [&](Pt at) {
            const int frame = film.FirstNew[size_t(at.X + at.Y * kW)];
            return frame < 0 ? INT_MAX : frame;
        };
        for (size_t i = 1; i < pixels.size(); ++i)
            EXPECT_LT(first(pixels[i - 1]), first(pixels[i]))
                << pixels[i - 1].X << "," << pixels[i - 1].Y << " before " << pixels[i].X << "," << pixels[i].Y;
    };
}

Fact All(std::vector<Fact> facts)
{
    return [facts](const Film& film) {
        for (const Fact& fact : facts)
            fact(film);
    };
}

// Fades: every pixel blends the two pictures' colours of its quadrant, the new one with the
// weight `newWeight(p)` and the old one with `oldWeight(p)`, over black.
Fact Fades(const std::function<double(double p)>& oldWeight, const std::function<double(double p)>& newWeight)
{
    return [=](const Film& film) {
        for (const Shot& shot : film.Shots) {
            const Bitmap32& frame = shot.Frame;
            const double o = oldWeight(shot.P), n = newWeight(shot.P);
            const Color32 first = frame.Pixel(0, 0);
            EXPECT_NEAR(RedOf(first), 255 * o, 26) << "old weight at " << shot.P;
            EXPECT_NEAR(BlueOf(first), 255 * n, 26) << "new weight at " << shot.P;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    const Color32 c = frame.Pixel(x, y);
                    const double weight = (RedOf(c) + BlueOf(c)) / 255.0;
                    const double green = GreenOf(QuadrantColor(Pic::New, QuadrantOf(x + 0.5, y + 0.5)));
                    ASSERT_NEAR(RedOf(c), RedOf(first), 1) << x << "," << y << " at " << shot.P;
                    ASSERT_NEAR(BlueOf(c), BlueOf(first), 1) << x << "," << y << " at " << shot.P;
                    ASSERT_NEAR(GreenOf(c), green * weight, 2) << x << "," << y << " at " << shot.P;
                }
            }
        }
    };
}

// Fade unfolds: a wipe along x or y, from the near or the far edge, whose leading edge is a band
// a tenth of the picture across, running from outside one edge to outside the other, in which
// the new picture's weight falls off from the side already revealed.
Fact SoftWipe(bool alongX, bool fromFar)
{
    const double size = alongX ? W : H, band = std::ceil(size / 10);
    // The band's left or top edge at p.
    const auto bandStart = [=](double p) { return fromFar ? size - (size + band) * p : -band + (size + 2 * band) * p; };
    const Geometry geometry = [=](double x, double y, double p) {
        const double at = alongX ? x : y, start = bandStart(p);
        const double revealed = fromFar ? at - (start + band) : start - at;  // > 0 behind the band
        const double ahead = fromFar ? start - at : at - (start + band);     // > 0 ahead of it
        if (revealed > 0)
            return Source{Pic::New, x, y};
        if (ahead > 0)
            return Source{Pic::Old, x, y};
        return Source{Pic::Any, x, y};
    };
    return [=](const Film& film) {
        Shows(geometry)(film);
        for (const Shot& shot : film.Shots) {
            // Along the direction of travel the new picture's weight never rises.
            int blended = 0;
            for (int a = 0; a < (alongX ? kH : kW); ++a) {
                int last = 255;
                for (int i = 0; i < int(size); ++i) {
                    const int b = fromFar ? int(size) - 1 - i : i;
                    const int weight = BlueOf(alongX ? shot.Frame.Pixel(b, a) : shot.Frame.Pixel(a, b));
                    ASSERT_LE(weight, last) << "at " << shot.P << ", line " << a << ", pixel " << b;
                    blended += weight > 0 && weight < 255;
                    last = weight;
                }
            }
            EXPECT_GT(blended, 0) << "no soft edge at " << shot.P;
        }
    };
}

struct EffectFact {
    int Effect;
    Fact Check;
};

const std::vector<EffectFact>& EffectFacts()
{
    static const std::vector<EffectFact> facts = {
        // Slides: the whole new picture comes in from a corner or a side.
        {1, Shows(Slides({{0, 0, W, H, -W, -H}}))},
        {2, Shows(Slides({{0, 0, W, H, W, -H}}))},
        {3, Shows(Slides({{0, 0, W, H, W, H}}))},
        {4, Shows(Slides({{0, 0, W, H, -W, H}}))},
        {5, Shows(Slides({{0, 0, W, H, -W, 0}}))},
        {6, Shows(Slides({{0, 0, W, H, W, 0}}))},
        {7, Shows(Slides({{0, 0, W, H, 0, H}}))},
        {8, Shows(Slides({{0, 0, W, H, 0, -H}}))},
        // Door Close: the halves come in from their own sides.
        {9, Shows(Slides({{0, 0, W / 2, H, -W / 2, 0}, {W / 2, 0, W, H, W / 2, 0}}))},
        {10, Shows(DoorOpen)},
        // Close From Corners: each quarter from its own corner.
        {11, Shows(Slides({{0, 0, W / 2, H / 2, -W / 2, -H / 2},
                           {W / 2, 0, W, H / 2, W / 2, -H / 2},
                           {0, H / 2, W / 2, H, -W / 2, H / 2},
                           {W / 2, H / 2, W, H, W / 2, H / 2}}))},
        // Iris Close: the quarters from the left, the top, the bottom and the right.
        {12, Shows(Slides({{0, 0, W / 2, H / 2, -W / 2, 0},
                           {W / 2, 0, W, H / 2, 0, -H / 2},
                           {0, H / 2, W / 2, H, 0, H / 2},
                           {W / 2, H / 2, W, H, W / 2, 0}}))},
        // Sliding Jaws Vertical: even columns from the top, odd ones from the bottom.
        {13, Shows(Slides(Columns([](int i) {
             return Slide{W * i / 10, 0, W * (i + 1) / 10, H, 0, i % 2 == 0 ? -H : H};
         })))},
        // Falling Columns: each column starts higher and travels longer than the one on its left.
        {14, Shows(Slides(Columns([](int i) {
             const int j = i + 1;
             return Slide{W * i / 10, 0, W * j / 10, H, 0, 0.75 * H * i - j * H, (kH / 10) * j - H + kDuration};
         })))},
        // Sliding Jaws Horizontal: even rows from the left, odd ones from the right.
        {15, Shows(Slides(Columns([](int i) {
             return Slide{0, H * i / 10, W, H * (i + 1) / 10, i % 2 == 0 ? -W : W, 0};
         })))},
        // Sliding Columns: rows from the left, each starting further out than the one above.
        {16, Shows(Slides(Columns([](int i) {
             const int j = i + 1;
             return Slide{0, H * i / 10, W, H * j / 10, 0.75 * W * i - j * W, 0, (kW / 10) * j - W + kDuration};
         })))},
        {17, Shows(Slides({{0, 0, W / 2, H, 0, -H}, {W / 2, 0, W, H, 0, H}}))},
        {18, Shows(Slides({{0, 0, W, H / 2, -W, 0}, {0, H / 2, W, H, W, 0}}))},
        // Sliding Columns From Sides: row i is split where its left part, coming from the left,
        // meets its right part, coming from the right; lower rows split further left.
        {19, Shows([] {
             std::vector<Slide> slides;
             for (int i = 0; i < 10; ++i)
                 slides.push_back({0, H * i / 10, W - 0.1 * i * W, H * (i + 1) / 10, 0.75 * W * i - (i + 1) * W, 0,
                                   (kW / 10) * (i + 1) + kDuration - W});
             for (int k = 1; k <= 10; ++k)
                 slides.push_back({0.1 * k * W, H * (10 - k) / 10, W, H * (11 - k) / 10, k * W - 0.75 * W * (k - 1), 0,
                                   (kW / 10) * k - W + kDuration});
             return Slides(slides);
         }())},
        // Sliding Columns From Up & Bottom: the same with columns, upper parts from the top.
        {20, Shows([] {
             std::vector<Slide> slides;
             for (int i = 0; i < 10; ++i)
                 slides.push_back({W * i / 10, 0, W * (i + 1) / 10, H - 0.1 * i * H, 0, 0.75 * H * i - (i + 1) * H,
                                   (kH / 10) * (i + 1) + kDuration - H});
             for (int k = 1; k <= 10; ++k)
                 slides.push_back({W * (10 - k) / 10, 0.1 * k * H - 1, W * (11 - k) / 10, H, 0,
                                   k * H - 0.75 * H * (k - 1), (kH / 10) * k - H + kDuration});
             return Slides(slides);
         }())},
        // Blinds: each column slides a column's width inside its own slot.
        {21, Shows(Slides(Columns([](int i) { return Slide{W * i / 10, 0, W * (i + 1) / 10, H, -W / 10, 0}; })))},
        {22, Shows(Slides(Columns([](int i) { return Slide{W * i / 10, 0, W * (i + 1) / 10, H, W / 10, 0}; })))},

        // Unfolds: wipes in place.
        {23, Reveals([](double x, double, double p) { return Swept(x / W, 0, 1, p); })},
        {24, Reveals([](double x, double, double p) { return Swept(x / W, 1, 0, p); })},
        {25, Reveals([](double, double y, double p) { return Swept(y / H, 0, 1, p); })},
        {26, Reveals([](double, double y, double p) { return Swept(y / H, 1, 0, p); })},
        {27, Reveals([](double x, double y, double p) { return Swept(x / W, 0, 1, p) && Swept(y / H, 0, 1, p); })},
        {28, Reveals([](double x, double y, double p) { return Swept(x / W, 1, 0, p) && Swept(y / H, 0, 1, p); })},
        {29, Reveals([](double x, double y, double p) { return Swept(x / W, 1, 0, p) && Swept(y / H, 1, 0, p); })},
        {30, Reveals([](double x, double y, double p) { return Swept(x / W, 0, 1, p) && Swept(y / H, 1, 0, p); })},
        // From both sides to the centre, and from the centre to both sides.
        {31, Reveals([](double x, double, double p) { return Swept(x / W, 0, 0.5, p) || Swept(x / W, 1, 0.5, p); })},
        {32, Reveals([](double x, double, double p) { return Swept(x / W, 0.5, 0, p) || Swept(x / W, 0.5, 1, p); })},
        {33, Reveals([](double x, double y, double p) {
             return (Swept(x / W, 0, 0.5, p) || Swept(x / W, 1, 0.5, p)) &&
                    (Swept(y / H, 0, 0.5, p) || Swept(y / H, 1, 0.5, p));
         })},
        // Unfolding Iris: the top left quarter wiped rightwards, the top right one downwards, the
        // bottom right one leftwards, the bottom left one upwards: turning clockwise.
        {34, Reveals([](double x, double y, double p) {
             const bool left = x < W / 2, top = y < H / 2;
             if (left && top)
                 return Swept(x / W, 0, 0.5, p);
             if (top)
                 return Swept(y / H, 0, 0.5, p);
             if (!left)
                 return Swept(x / W, 1, 0.5, p);
             return Swept(y / H, 1, 0.5, p);
         })},
        // Ten columns: alternately down and up; falling one after another from the left.
        {35, Reveals([](double x, double y, double p) {
             return Column(x) % 2 == 0 ? Swept(y / H, 0, 1, p) : Swept(y / H, 1, 0, p);
         })},
        {36, Reveals([](double x, double y, double p) {
             const int j = Column(x) + 1;
             return Swept(y / H, -0.5 * (j - 1), 1, p, j / 10.0);
         })},
        {37, Reveals([](double x, double y, double p) {
             return Row(y) % 2 == 0 ? Swept(x / W, 0, 1, p) : Swept(x / W, 1, 0, p);
         })},
        {38, Reveals([](double x, double y, double p) {
             const int j = Row(y) + 1;
             return Swept(x / W, -0.5 * (j - 1), 1, p, j / 10.0);
         })},
        {39, Reveals([](double x, double y, double p) {
             return x < W / 2 ? Swept(y / H, 0, 1, p) : Swept(y / H, 1, 0, p);
         })},
        {40, Reveals([](double x, double y, double p) {
             return y < H / 2 ? Swept(x / W, 0, 1, p) : Swept(x / W, 1, 0, p);
         })},
        // Row i is wiped from both ends; its left part starts further out the lower the row.
        {41, Reveals([](double x, double y, double p) {
             const int i = Row(y);
             return Swept(x / W, -i / 4.0, 1 - i / 10.0, p) || Swept(x / W, 1 + (9 - i) / 4.0, (9 - i) / 10.0, p);
         })},
        {42, Reveals([](double x, double y, double p) {
             const int i = Column(x);
             return Swept(y / H, -i / 4.0, 1 - i / 10.0, p) || Swept(y / H, 1 + (9 - i) / 4.0, (9 - i) / 10.0, p);
         })},
        // Thin lines a fixed step per frame.
        {43, Passes({{true, false, 0, 1}, {true, true, 0, 1}})},
        {44, Passes({{false, false, 0, 1}, {false, true, 0, 1}})},
        {45, Passes({{true, false, 0, 0.5}, {true, true, 0.5, 1}})},
        {46, Passes({{false, false, 0, 0.5}, {false, true, 0.5, 1}})},
        // 32 lines: odd ones in the first half of the run, even ones entering at its middle.
        {47, Lines(true, {0, 1, 0.5}, {-1, 1})},
        {48, Lines(true, {1, 0, 0.5}, {2, 0})},
        {49, Lines(true, {0, 1, 0.5}, {2, 0})},
        {50, Lines(true, {1, 0, 0.5}, {-1, 1})},
        {51, Lines(true, {0, 1}, {1, 0})},
        {52, Lines(false, {0, 1, 0.5}, {-1, 1})},
        {53, Lines(false, {1, 0, 0.5}, {2, 0})},
        {54, Lines(false, {0, 1, 0.5}, {2, 0})},
        {55, Lines(false, {1, 0, 0.5}, {-1, 1})},
        {56, Lines(false, {0, 1}, {1, 0})},
        // Cross lines: columns and rows from two sides, then back from the other two.
        {57, Passes({{true, false, 0, 0.5}, {false, true, 0, 0.5}, {false, false, 0.5, 1}, {true, true, 0.5, 1}})},
        {58, Passes({{true, false, 0, 0.5}, {false, false, 0, 0.5}, {false, true, 0.5, 1}, {true, true, 0.5, 1}})},
        {59, Passes({{true, true, 0, 0.5}, {false, true, 0, 0.5}, {false, false, 0.5, 1}, {true, false, 0.5, 1}})},
        {60, Passes({{true, true, 0, 0.5}, {false, false, 0, 0.5}, {false, true, 0.5, 1}, {true, false, 0.5, 1}})},
        // Sweeps: column (row) j starts once the one before has crossed a tenth of the picture,
        // odd ones downwards (rightwards), even ones upwards (leftwards).
        {61, Reveals([](double x, double y, double p) {
             const int j = Column(x) + 1;
             return j % 2 ? Swept(y / H, 1.0 - j, 1, p, j / 10.0) : Swept(y / H, j, 0, p, j / 10.0);
         })},
        {62, Reveals([](double x, double y, double p) {
             const int j = Row(y) + 1;
             return j % 2 ? Swept(x / W, 1.0 - j, 1, p, j / 10.0) : Swept(x / W, j, 0, p, j / 10.0);
         })},
        // Download: four interleaved passes from the near edge, one after another.
        {63, Passes({{true, false, 0, 0.25}, {true, false, 0.25, 0.5}, {true, false, 0.5, 0.75},
                     {true, false, 0.75, 1}})},
        {64, Passes({{false, false, 0, 0.25}, {false, false, 0.25, 0.5}, {false, false, 0.5, 0.75},
                     {false, false, 0.75, 1}})},

        // Line drops: behind the edge the new picture in place, ahead of it the edge's line.
        {65, Shows([](double x, double y, double p) {
             const double edge = p * W;
             return x < edge ? Source{Pic::New, x, y} : Source{Pic::New, edge, y};
         })},
        {66, Shows([](double x, double y, double p) {
             const double edge = (1 - p) * W;
             return x >= edge ? Source{Pic::New, x, y} : Source{Pic::New, edge, y};
         })},
        {67, Shows([](double x, double y, double p) {
             const double edge = p * H;
             return y < edge ? Source{Pic::New, x, y} : Source{Pic::New, x, edge};
         })},
        {68, Shows([](double x, double y, double p) {
             const double edge = (1 - p) * H;
             return y >= edge ? Source{Pic::New, x, y} : Source{Pic::New, x, edge};
         })},
        // Box Out grows from the centre; Box In shrinks to it.
        {69, Reveals([](double x, double y, double p) {
             return std::abs(x - W / 2) < p * W / 2 && std::abs(y - H / 2) < p * H / 2;
         })},
        {70, Reveals([](double x, double y, double p) {
             return !(std::abs(x - W / 2) < (1 - p) * W / 2 && std::abs(y - H / 2) < (1 - p) * H / 2);
         })},

        // Ellipse Out: an ellipse of the new picture grows from the centre, its half-axes 0.75 p
        // of the picture's size, rounding into a rectangle once it is larger than the picture.
        {71, Reveals(
                 [](double x, double y, double p) {
                     const double a = 0.75 * p;
                     return InRoundRect(W / 2 - W * a, H / 2 - H * a, W / 2 + W * a, H / 2 + H * a, W, H, x, y);
                 },
                 {2, 2})},
        // Ellipse In: the same shape shrinking, the new picture around it.
        {72, Reveals(
                 [](double x, double y, double p) {
                     const double a = 0.75 * (1 - p);
                     return !InRoundRect(W / 2 - W * a, H / 2 - H * a, W / 2 + W * a, H / 2 + H * a, W, H, x, y);
                 },
                 {2, 2})},
        // From the middle of one edge: a half ellipse until two thirds of the run, then a shape
        // twice the picture's size whose rounded corners shrink away.
        {73, Reveals(
                 [](double x, double y, double p) {
                     const double q = 1.5 * p, w1 = W + 1, h1 = H + 1;
                     if (q < 1)
                         return InRoundRect(-w1 * q, 0, w1 * q, h1, w1, H, x, y);
                     return InRoundRect(-w1, 0, w1, h1, std::max(0.0, w1 - 2 * w1 * (q - 1)),
                                        std::max(0.0, H - 2 * H * (q - 1)), x, y);
                 },
                 {2, 2})},
        {74, Reveals(
                 [](double x, double y, double p) {
                     const double q = 1.5 * p, w1 = W + 1, h1 = H + 1;
                     if (q < 1)
                         return InRoundRect(w1 - w1 * q, 0, w1 + w1 * q, h1, w1, H, x, y);
                     return InRoundRect(0, 0, 2 * w1, h1, std::max(0.0, w1 - w1 * (q - 1)),
                                        std::max(0.0, H - 2 * H * (q - 1)), x, y);
                 },
                 {2, 2})},
        {75, Reveals(
                 [](double x, double y, double p) {
                     const double q = 1.5 * p, h1 = H + 1;
                     if (q < 1)
                         return InRoundRect(0, -h1 * q, W + 1, h1 * q, W, h1, x, y);
                     return InRoundRect(0, -h1, W + 1, h1, std::max(0.0, W - 2 * W * (q - 1)),
                                        std::max(0.0, h1 - 2 * h1 * (q - 1)), x, y);
                 },
                 {2, 2})},
        {76, Reveals(
                 [](double x, double y, double p) {
                     const double q = 1.5 * p, h1 = H + 1;
                     if (q < 1)
                         return InRoundRect(0, h1 - h1 * q, W + 1, h1 + h1 * q, W, h1, x, y);
                     return InRoundRect(0, 0, W + 1, 2 * h1, std::max(0.0, W - 2 * W * (q - 1)),
                                        std::max(0.0, h1 - 2 * h1 * (q - 1)), x, y);
                 },
                 {2, 2})},

        // Diagonal unfolds: an edge at right angles to a corner's diagonal moves away from it.
        {77, Reveals([](double x, double y, double p) { return x / W + y / H < 2 * p; })},
        {78, Reveals([](double x, double y, double p) { return (W - x) / W + y / H < 2 * p; })},
        {79, Reveals([](double x, double y, double p) { return (W - x) / W + (H - y) / H < 2 * p; })},
        {80, Reveals([](double x, double y, double p) { return x / W + (H - y) / H < 2 * p; })},
        // Propellers: four blades from the centre, each sweeping one edge from a corner.
        {81, Reveals([](double x, double y, double p) {
             return Hand(kCentre, {kTopLeft, kTopRight}, {1})(x, y, p) ||
                    Hand(kCentre, {kTopRight, kBottomRight}, {1})(x, y, p) ||
                    Hand(kCentre, {kBottomRight, kBottomLeft}, {1})(x, y, p) ||
                    Hand(kCentre, {kBottomLeft, kTopLeft}, {1})(x, y, p);
         })},
        {82, Reveals([](double x, double y, double p) {
             return Hand(kCentre, {kTopRight, kTopLeft}, {1})(x, y, p) ||
                    Hand(kCentre, {kTopLeft, kBottomLeft}, {1})(x, y, p) ||
                    Hand(kCentre, {kBottomLeft, kBottomRight}, {1})(x, y, p) ||
                    Hand(kCentre, {kBottomRight, kTopRight}, {1})(x, y, p);
         })},
        // Clocks: a hand from the centre, from the top left corner, an edge per quarter of the run.
        {83, Reveals(Hand(kCentre, {kTopLeft, kTopRight, kBottomRight, kBottomLeft, kTopLeft}, kQuarters))},
        {84, Reveals(Hand(kCentre, {kTopLeft, kBottomLeft, kBottomRight, kTopRight, kTopLeft}, kQuarters))},
        // Chaos Star: frame i reaches no further from the centre than i / 256 of the picture's
        // size, the horizontal reach following the height and the vertical the width.
        {85, All({Scattered(), [](const Film& film) {
                      for (const Shot& shot : film.Shots) {
                          const double reach = (shot.Index + 1) / 256.0;
                          ExpectGeometry(shot, [reach](double x, double y, double) {
                              const bool beyond =
                                  std::abs(x - W / 2) > reach * H + 1 || std::abs(y - H / 2) > reach * W + 1;
                              return Source{beyond ? Pic::Old : Pic::Any, x, y};
                          });
                      }
                  }})},
        // Window Washer: triangles standing on the left and right edges, tips crossing diagonally.
        {86, Reveals([](double x, double y, double p) {
             return InTriangle(kTopLeft, kBottomLeft, {p * W, H - p * H}, x, y) ||
                    InTriangle(kBottomRight, kTopRight, {W - p * W, p * H}, x, y);
         })},
        // Triangles: from each point of a 7 x 7 lattice a right triangle grows over its cell.
        {87, Reveals([](double x, double y, double p) {
             int j = 6, k = 6;
             while (kW * j / 6 > x)
                 --j;
             while (kH * k / 6 > y)
                 --k;
             return (x - kW * j / 6) / (W * p / 3) + (y - kH * k / 6) / (H * p / 3) < 1;
         })},
        // Quarter clocks: a hand pivoting at a corner; its end runs along the two far edges.
        {88, Reveals(Hand(kBottomLeft, {kTopLeft, kTopRight, kBottomRight}, {W / (W + H), H / (W + H)}))},
        {89, Reveals(Hand(kBottomLeft, {kBottomRight, kTopRight, kTopLeft}, {H / (W + H), W / (W + H)}))},
        {90, Reveals(Hand(kTopRight, {kBottomRight, kBottomLeft, kTopLeft}, {W / (W + H), H / (W + H)}))},
        {91, Reveals(Hand(kTopRight, {kTopLeft, kBottomLeft, kBottomRight}, {H / (W + H), W / (W + H)}))},
        // Diamond In closes from the corners; Diamond Out grows from the centre.
        {92, Reveals([](double x, double y, double p) {
             return std::min(x, W - x) / W + std::min(y, H - y) / H < p;
         })},
        {93, Reveals([](double x, double y, double p) {
             return std::abs(x - W / 2) / W + std::abs(y - H / 2) / H < p;
         })},
        {94, Reveals([](double x, double y, double p) {
             return x / W + y / H < p || (W - x) / W + (H - y) / H < p;
         })},
        {95, Reveals([](double x, double y, double p) {
             return (W - x) / W + y / H < p || x / W + (H - y) / H < p;
         })},

        // Random patterns: pieces in a random order, spread over the run.
        {96, All({Scattered(0.15), WholeLines(true)})},
        {97, All({Scattered(0.15), WholeLines(false)})},
        {98, Scattered(0.15)},
        {99, Scattered()},
        {100, Scattered()},

        // Spiral sweeps, clockwise. Inside out: the block starts with its bottom right corner at
        // the centre and runs right, down, left, up, right, down, left, each run longer.
        {101, All({Scattered(), ReachedInOrder({{35, 26}, {45, 26}, {45, 34}, {35, 34}, {35, 18}, {55, 18}, {55, 34},
                                                {25, 42}, {2, 2}})})},
        // Outside in: along the top from the top left corner, down the right edge, left along the
        // bottom, up the left edge, then the next ring, the centre last.
        {102, All({Scattered(), ReachedInOrder({{5, 3}, {75, 3}, {75, 57}, {5, 57}, {4, 12}, {20, 12}, {40, 30}})})},

        // Zooms: the new picture, scaled, in a rectangle (left, top, width, height) growing from a
        // point or a line.
        {103, Shows(Zooms({{W / 2, H / 2, 0, 0, 0, 0, W, H, 0, 0, W, H}}))},
        {104, Shows(Zooms({{0, 0, 0, 0, 0, 0, W, H, 0, 0, W, H}}))},
        {105, Shows(Zooms({{W, 0, 0, 0, 0, 0, W, H, 0, 0, W, H}}))},
        {106, Shows(Zooms({{0, H, 0, 0, 0, 0, W, H, 0, 0, W, H}}))},
        {107, Shows(Zooms({{W, H, 0, 0, 0, 0, W, H, 0, 0, W, H}}))},
        {108, Shows(Zooms({{0, 0, 0, H, 0, 0, W, H, 0, 0, W, H}}))},
        {109, Shows(Zooms({{0, 0, W, 0, 0, 0, W, H, 0, 0, W, H}}))},
        {110, Shows(Zooms({{W, 0, 0, H, 0, 0, W, H, 0, 0, W, H}}))},
        {111, Shows(Zooms({{0, H, W, 0, 0, 0, W, H, 0, 0, W, H}}))},
        // Zoom doors close: each half grows from its own edge.
        {112, Shows(Zooms({{0, 0, 0, H, 0, 0, W / 2, H, 0, 0, W / 2, H},
                           {W, 0, 0, H, W / 2, 0, W / 2, H, W / 2, 0, W, H}}))},
        {113, Shows(Zooms({{0, 0, W, 0, 0, 0, W, H / 2, 0, 0, W, H / 2},
                           {0, H, W, 0, 0, H / 2, W, H / 2, 0, H / 2, W, H}}))},
        // Quattro Zoom In: each quarter grows from the centre of its own quarter.
        {114, Shows(Zooms({{W / 4, H / 4, 0, 0, 0, 0, W / 2, H / 2, 0, 0, W / 2, H / 2},
                           {3 * W / 4, H / 4, 0, 0, W / 2, 0, W / 2, H / 2, W / 2, 0, W, H / 2},
                           {W / 4, 3 * H / 4, 0, 0, 0, H / 2, W / 2, H / 2, 0, H / 2, W / 2, H},
                           {3 * W / 4, 3 * H / 4, 0, 0, W / 2, H / 2, W / 2, H / 2, W / 2, H / 2, W, H}}))},

        // Crossfade; Fade To Black: the old picture darkens over the first half, the new one
        // brightens over the second.
        {115, Fades([](double p) { return 1 - p; }, [](double p) { return p; })},
        {116, Fades([](double p) { return std::max(0.0, 1 - 2 * p); },
                    [](double p) { return std::max(0.0, 2 * p - 1); })},
        // Fade unfolds from the left, the right, the top and the bottom.
        {117, SoftWipe(true, false)},
        {118, SoftWipe(true, true)},
        {119, SoftWipe(false, false)},
        {120, SoftWipe(false, true)},
    };
    return facts;
}

TEST(EffectFacts, EveryEffectShowsItsGeometry)
{
    const std::vector<EffectFact>& facts = EffectFacts();
    ASSERT_EQ(int(facts.size()), kEffectCount);
    for (size_t i = 0; i < facts.size(); ++i) {
        const EffectFact& fact = facts[i];
        ASSERT_EQ(fact.Effect, int(i) + 1);
        const EffectEntry& entry = kEffects[i];
        SCOPED_TRACE(testing::Message() << "effect " << fact.Effect << " " << entry.Name << " (" << entry.Family->Name
                                        << " " << entry.Index << ")");
        const Film film = PlayEffect(fact.Effect, kFractions);
        fact.Check(film);
        EXPECT_EQ(ShareNew(film.Last), 1) << "the closing frame";
    }
}

// The random patterns draw their order anew from the transition's random numbers.
TEST(EffectFacts, RandomPatternsDifferFromSeedToSeed)
{
    for (int effect = 96; effect <= 100; ++effect) {
        SCOPED_TRACE(effect);
        const Film a = PlayEffect(effect, kFractions, 1), b = PlayEffect(effect, kFractions, 2);
        EXPECT_FALSE(SamePixels(a.Shots[1].Frame, b.Shots[1].Frame));
    }
}

// 0 is a cut: the new picture at once, then the closing frame. Every number outside 0..120
// plays an effect drawn at random: never a cut, and not always the same one.
TEST(EffectFacts, NumbersOutsideTheCatalogue)
{
    const Film cut = PlayEffect(0, kFractions);
    EXPECT_EQ(cut.Frames, 2);
    EXPECT_EQ(ShareNew(cut.Shots[0]), 1);
    for (int effect : {-1, kEffectCount + 1, 255, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(effect);
        std::set<std::vector<Color32>> halfway;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            const Film film = PlayEffect(effect, kFractions, seed);
            EXPECT_GT(film.Frames, 2) << "seed " << seed;
            const Bitmap32& frame = film.Shots[1].Frame;
            halfway.insert(std::vector<Color32>(frame.Bits(), frame.Bits() + kW * kH));
        }
        EXPECT_GE(halfway.size(), 4u);
    }
}

}  // namespace
}  // namespace ss::test
