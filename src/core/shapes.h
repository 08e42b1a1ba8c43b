#pragma once
// Filled shapes as horizontal pixel spans, for backgrounds and transition regions.
//
// One fill rule everywhere: pixel (x, y) belongs to a shape when its centre (x + 0.5, y + 0.5)
// lies inside it; polygons use the non-zero winding rule, and a centre exactly on an edge
// belongs to the pixel's shape when the shape lies to its right, so two shapes sharing an edge
// cover every pixel along it exactly once. Degenerate shapes (no area) are empty.
// The generators need no bitmap: they return spans limited to `clip`, sorted by Y then X0,
// disjoint within a row, none of them empty.

#include "core/bitmap32.h"
#include "core/geometry.h"

#include <span>
#include <vector>

namespace ss {

struct Span {
    int Y = 0;
    int X0 = 0;
    int X1 = 0;  // exclusive
    friend bool operator==(const Span&, const Span&) = default;
};

using SpanList = std::vector<Span>;

SpanList RectSpans(const Rect& r, const Rect& clip);
// The ellipse inscribed in `bounds`.
SpanList EllipseSpans(const Rect& bounds, const Rect& clip);
SpanList TriangleSpans(Point a, Point b, Point c, const Rect& clip);
// A closed polygon through `corners` in order (quadrilaterals, stars, ...).
SpanList PolygonSpans(std::span<const Point> corners, const Rect& clip);

// Plain copy of `color` onto every span pixel inside the bitmap.
void FillSpans(Bitmap32& dst, const SpanList& spans, Color32 color);

}  // namespace ss
