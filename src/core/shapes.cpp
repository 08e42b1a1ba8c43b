/*
 * Turns rectangles, ellipses and polygons into spans, each a row and a half-open column range
 * clipped to a rectangle, taking a pixel when its centre lies inside; triangles go through the
 * polygon path, and FillSpans writes spans into a bitmap in one colour. Coordinates are widened to
 * 64 or 128 bits and rounded with floor division in integers.
 */
#include "core/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ss {

namespace {

// Products of 32-bit coordinates need more than 64 bits.
__extension__ using Wide = __int128;

// C++ division truncates toward zero; this rounds down instead, e.g. FloorDiv(-1, 2): q = 0 with
// remainder -1 of opposite sign, so -1.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

Wide FloorDivWide(Wide a, Wide b)
{
    const Wide q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

void AddSpan(SpanList& out, int64_t y, int64_t x0, int64_t x1, const Rect& clip)
{
    x0 = std::max<int64_t>(x0, clip.Left);
    x1 = std::min<int64_t>(x1, clip.Right);
    if (x0 < x1)
        out.push_back({int(y), int(x0), int(x1)});
}

// One edge crossing of a pixel row: pixels from X on lie right of the edge.
struct Crossing {
    int64_t X;
    int Winding;
};

}  // namespace

SpanList RectSpans(const Rect& r, const Rect& clip)
{
    SpanList out;
    const Rect c = Intersect(r, clip);
    for (int y = c.Top; y < c.Bottom; ++y)
        out.push_back({y, c.Left, c.Right});
    return out;
}

SpanList EllipseSpans(const Rect& bounds, const Rect& clip)
{
    SpanList out;
    const int64_t w = int64_t(bounds.Right) - bounds.Left, h = int64_t(bounds.Bottom) - bounds.Top;
    if (w <= 0 || h <= 0)
        return out;
    const int64_t sumX = int64_t(bounds.Left) + bounds.Right, sumY = int64_t(bounds.Top) + bounds.Bottom;
    const int top = std::max(bounds.Top, clip.Top), bottom = std::min(bounds.Bottom, clip.Bottom);
    for (int y = top; y < bottom; ++y) {
        // In doubled coordinates about the centre, (X, Y) is inside when X²h² + Y²w² <= w²h².
        const int64_t Y = 2 * int64_t(y) + 1 - sumY;
        const Wide limit = Wide(w) * w * (Wide(h) * h - Wide(Y) * Y);
        auto inside = [&](int64_t X) { return Wide(X) * X * h * h <= limit; };
        int64_t X = int64_t(std::floor(double(w) * std::sqrt(double(h * h - Y * Y)) / double(h)));
        // The floating estimate may be off by rounding; these loops settle X on the largest inside
        // value. E.g. bounds (0,0)-(4,4), row 0: Y = -3, limit = 112, X² x 16 <= 112 gives X = 2,
        // and the span runs from ceil(1/2) = 1 to floor(5/2) + 1 = 3, columns [1, 3).
        while (X > 0 && !inside(X))
            --X;
        while (inside(X + 1))
            ++X;
        // Pixel x has X = 2x + 1 - sumX; keep -X..X.
        AddSpan(out, y, -FloorDiv(-(sumX - 1 - X), 2), FloorDiv(sumX - 1 + X, 2) + 1, clip);
    }
    return out;
}

SpanList TriangleSpans(Point a, Point b, Point c, const Rect& clip)
{
    const Point corners[] = {a, b, c};
    return PolygonSpans(corners, clip);
}

SpanList PolygonSpans(std::span<const Point> corners, const Rect& clip)
{
    SpanList out;
    if (corners.size() < 3)
        return out;
    int minY = corners[0].Y, maxY = corners[0].Y;
    for (const Point& p : corners) {
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // Only rows whose centres y + 0.5 lie between the lowest and highest corner can be crossed.
    const int top = std::max(minY, clip.Top), bottom = std::min(maxY, clip.Bottom);
    std::vector<Crossing> crossings;
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (size_t i = 0; i < corners.size(); ++i) {
            const Point& from = corners[i];
            const Point& to = corners[(i + 1) % corners.size()];
            // Row centres lie on half-integers, so they never meet a corner.
            const bool down = from.Y <= y && y < to.Y, up = to.Y <= y && y < from.Y;
            if (!down && !up)
                continue;
            // p is the upper end, so dy is positive and the floor division rounds the right way.
            const Point& p = down ? from : to;
            const Point& q = down ? to : from;
            const Wide dx = Wide(q.X) - p.X, dy = Wide(q.Y) - p.Y;
            // First pixel whose centre is at or right of the crossing: ceil(crossing - 0.5).
            const Wide num = 2 * Wide(p.X) * dy + (2 * Wide(y) + 1 - 2 * Wide(p.Y)) * dx - dy;
            // Ceiling as minus the floor of the negation. E.g. edge (0,0) to (4,4), row 1: num = 3
            // x 4 - 4 = 8, over 2 x dy = 8 gives 1, as the crossing at 1.5 meets pixel 1's centre.
            crossings.push_back({int64_t(-FloorDivWide(-num, 2 * dy)), down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.X < r.X; });
        int winding = 0;
        int64_t start = 0;
        // Crossings at one column are summed before testing, so edges meeting there open or close
        // no empty span; a span starts where the winding leaves zero and ends where it returns to
        // zero, the nonzero rule.
        for (size_t i = 0; i < crossings.size();) {
            const int64_t x = crossings[i].X;
            const bool wasInside = winding != 0;
            for (; i < crossings.size() && crossings[i].X == x; ++i)
                winding += crossings[i].Winding;
            if (!wasInside && winding != 0)
                start = x;
            else if (wasInside && winding == 0)
                AddSpan(out, y, start, x, clip);
        }
    }
    return out;
}

void FillSpans(Bitmap32& dst, const SpanList& spans, Color32 color)
{
    for (const Span& s : spans) {
        // Spans are clipped again to the bitmap, as nothing here ties the clip rectangle to it.
        if (s.Y < 0 || s.Y >= dst.Height())
            continue;
        const int x0 = std::max(s.X0, 0), x1 = std::min(s.X1, dst.Width());
        if (x0 < x1)
            std::fill(dst.ScanLine(s.Y) + x0, dst.ScanLine(s.Y) + x1, color);
    }
}

}  // namespace ss
