#pragma once
// Clip regions of the shape transitions: a set of pixels held as scanline spans.
//
// Spans are sorted by row, then by X0; spans of one row neither overlap nor touch, so two
// regions with the same pixels have the same spans. A region costs memory in proportion to
// its outline (rows times pieces per row), never to the picture it clips.

#include "core/geometry.h"
#include "core/shapes.h"

#include <span>
#include <vector>

namespace ss {

class Region {
public:
    Region() = default;  // empty

    static Region FromRect(const Rect& r);
    // The rectangle with each corner rounded by a quarter of a cornerW x cornerH ellipse.
    // A corner ellipse larger than the rectangle is reduced to it, so a large one gives the
    // ellipse inscribed in r; 0 gives the plain rectangle.
    static Region RoundRect(const Rect& r, int cornerW, int cornerH);
    static Region Ellipse(const Rect& r);  // inscribed in r
    // Non-zero winding; a degenerate (zero-area) triangle is empty.
    static Region Triangle(Point a, Point b, Point c);
    // Any spans, in any order, overlapping or not.
    static Region FromSpans(std::vector<Span> spans);

    bool IsEmpty() const { return spans_.empty(); }
    const Rect& Bounds() const { return bounds_; }  // (0,0,0,0) when empty
    std::span<const Span> Spans() const { return spans_; }
    bool Contains(int x, int y) const;

private:
    void Normalise();

    std::vector<Span> spans_;
    Rect bounds_;
};

Region Union(const Region& a, const Region& b);
Region Intersection(const Region& a, const Region& b);
Region ExclusiveOr(const Region& a, const Region& b);
Region Difference(const Region& a, const Region& b);  // the pixels of a that are not in b
// The union of many pieces in one pass; far cheaper than folding Union over them.
Region UnionAll(std::span<const Region> pieces);

}  // namespace ss
