#include "render/background_fill.h"

#include "core/shapes.h"
#include "render/system_colours.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ss {
namespace {

constexpr int kSteps = 255;
constexpr int kEllipseSteps = 155;

// The nested styles paint the same pixels up to 256 times; painting all steps one band of rows at
// a time keeps that band in the cache. The painters clip every shape to `band`.
constexpr int kBandBytes = 128 * 1024;

struct Painter {
    Bitmap32& scratch;
    int32_t colour1;
    int32_t colour2;
    int W;
    int H;
    Rect band;

    Color32 Step(int i, int n) const { return GradientStep(colour1, colour2, i, n); }
    void Fill(const Rect& r, Color32 c) const { scratch.FillRect(Intersect(r, band), c); }
};

void PaintHorizontalBands(const Painter& p)
{
    for (int i = 0; i <= kSteps; ++i)
        p.Fill({0, MulDiv(i, p.H, 256), p.W, MulDiv(i + 1, p.H, 256)}, p.Step(i, kSteps));
}

void PaintVerticalBands(const Painter& p)
{
    for (int i = 0; i <= kSteps; ++i)
        p.Fill({MulDiv(i, p.W, 256), 0, MulDiv(i + 1, p.W, 256), p.H}, p.Step(i, kSteps));
}

// The last edges cross over; a crossed box is read with its edges swapped, so that the final
// steps still paint the centre in colour 2.
Rect NormalisedBox(int x1, int y1, int x2, int y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void PaintShrinkingEllipses(const Painter& p)
{
    double x1 = -p.W / 4.0, x2 = p.W + p.W / 4.0 + 4;
    double y1 = -p.H / 4.0, y2 = p.H + p.H / 4.0 + 4;
    const double sx = (p.W / 4.0 + p.W / 2.0) / kEllipseSteps;
    const double sy = (p.H / 4.0 + p.H / 2.0) / kEllipseSteps;
    for (int i = 0; i <= kEllipseSteps; ++i) {
        x1 += sx;
        x2 -= sx;
        y1 += sy;
        y2 -= sy;
        Rect box = NormalisedBox(int(x1), int(y1), int(x2), int(y2));
        FillSpans(p.scratch, EllipseSpans(box, p.band), p.Step(i, kEllipseSteps));
    }
}

void PaintShrinkingRectangles(const Painter& p)
{
    double x1 = 0, x2 = p.W, y1 = 0, y2 = p.H;
    const double sx = p.W / 2.0 / kSteps;
    const double sy = p.H / 2.0 / kSteps;
    for (int i = 0; i <= kSteps; ++i) {
        p.Fill({int(x1), int(y1), int(x2), int(y2)}, p.Step(i, kSteps));
        x1 += sx;
        x2 -= sx;
        y1 += sy;
        y2 -= sy;
    }
}

// Rows (or columns) i and their mirrors from both edges inwards; with an even size the two middle
// lines are painted twice and end in colour 2.
void PaintMirroredRows(const Painter& p)
{
    const int S = p.H / 2;
    for (int i = 0; i <= S; ++i) {
        Color32 c = p.Step(i, S);
        p.Fill({0, i, p.W, i + 1}, c);
        p.Fill({0, p.H - 1 - i, p.W, p.H - i}, c);
    }
}

void PaintMirroredColumns(const Painter& p)
{
    const int S = p.W / 2;
    for (int i = 0; i <= S; ++i) {
        Color32 c = p.Step(i, S);
        p.Fill({i, 0, i + 1, p.H}, c);
        p.Fill({p.W - 1 - i, 0, p.W - i, p.H}, c);
    }
}

// Four fans from the centre: down the left edge, up the right, rightwards along the top and
// leftwards along the bottom, one thin triangle per step on each.
void PaintTriangleFans(const Painter& p)
{
    const Point centre{p.W / 2, p.H / 2};
    const int W = p.W, H = p.H;
    for (int i = 0; i <= kSteps; ++i) {
        const int xa = MulDiv(i, W, kSteps), xb = MulDiv(i + 1, W, kSteps);
        const int ya = MulDiv(i, H, kSteps), yb = MulDiv(i + 1, H, kSteps);
        const Color32 c = p.Step(i, kSteps);
        FillSpans(p.scratch, TriangleSpans(centre, {0, ya}, {0, yb}, p.band), c);
        FillSpans(p.scratch, TriangleSpans(centre, {W, H - ya}, {W, H - yb}, p.band), c);
        FillSpans(p.scratch, TriangleSpans(centre, {xa, 0}, {xb, 0}, p.band), c);
        FillSpans(p.scratch, TriangleSpans(centre, {W - xa, H}, {W - xb, H}, p.band), c);
    }
}

// Quadrilaterals pinned to the bottom-left and top-right corners whose other two corners move
// from the top-left and bottom-right corners towards the centre.
void PaintDiagonalQuadrilaterals(const Painter& p)
{
    const int W = p.W, H = p.H;
    for (int i = 0; i <= kSteps; ++i) {
        const int px = MulDiv(i, W / 2, kSteps);
        const int py = MulDiv(i, H / 2, kSteps);
        const Point corners[] = {{px, py}, {0, H}, {W - px, H - py}, {W, 0}};
        FillSpans(p.scratch, PolygonSpans(corners, p.band), p.Step(i, kSteps));
    }
}

void PaintStyle(const Painter& p, int style)
{
    switch (style) {
    case HorizontalBands: PaintHorizontalBands(p); break;
    case VerticalBands: PaintVerticalBands(p); break;
    case ShrinkingEllipses: PaintShrinkingEllipses(p); break;
    case ShrinkingRectangles: PaintShrinkingRectangles(p); break;
    case MirroredRows: PaintMirroredRows(p); break;
    case MirroredColumns: PaintMirroredColumns(p); break;
    case TriangleFans: PaintTriangleFans(p); break;
    case DiagonalQuadrilaterals: PaintDiagonalQuadrilaterals(p); break;
    default: p.Fill(p.band, ToArgb(p.colour1)); break;
    }
}

}  // namespace

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const int64_t product = int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const uint64_t num = uint64_t(std::llabs(product));
    const uint64_t den = uint64_t(std::llabs(int64_t(c)));
    uint64_t q = num / den;
    if (2 * (num % den) >= den)
        ++q;
    if (q > uint64_t(INT_MAX))
        return -1;
    return negative ? -int(q) : int(q);
}

Color32 GradientStep(int32_t colour1, int32_t colour2, int i, int n)
{
    const Color32 c1 = ToArgb(colour1);
    const Color32 c2 = ToArgb(colour2);
    if (n == 0)
        return c1;
    auto channel = [&](int shift) {
        const int from = int((c1 >> shift) & 0xFF);
        const int to = int((c2 >> shift) & 0xFF);
        return Color32((from + MulDiv(i, to - from, n)) & 0xFF) << shift;
    };
    return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

void FillBackground(Bitmap32& canvas, int style, int32_t colour1, const Rect& area, int32_t colour2)
{
    Bitmap32 scratch(area.Width(), area.Height());
    if (scratch.Empty())
        return;
    scratch.Clear(0xFF000000);
    const int W = scratch.Width(), H = scratch.Height();
    const int rowsPerBand = std::max(1, kBandBytes / int(W * sizeof(Color32)));
    for (int top = 0; top < H; top += rowsPerBand) {
        const Painter p{scratch, colour1, colour2, W, H, {0, top, W, std::min(H, top + rowsPerBand)}};
        PaintStyle(p, style);
    }
    scratch.Mode = DrawMode::Opaque;
    scratch.DrawTo(canvas, 0, 0);
}

}  // namespace ss
