/*
 * Builds regions as sorted scanline spans and combines them. The shape factories produce spans in
 * any order and hand them to Normalise, which drops empty spans, sorts, merges spans of a row that
 * overlap or touch, and recomputes the bounds; FromRect builds a normal list directly. The set
 * operations go through Combine, which walks both span lists one row at a time, and CombineRow,
 * which sweeps the edges of that row and keeps the stretches a predicate picks; FromSpans
 * normalises the result again. UnionAll skips the sweep and normalises one concatenated list.
 */
#include "trans/region.h"

#include <algorithm>
#include <climits>

namespace ss {

namespace {

// Regions are not limited to a picture: pieces may reach past its edges, and a later
// intersection or the copy cuts them down.
constexpr Rect kEverywhere{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};

bool SpanLess(const Span& a, const Span& b)
{
    return a.Y != b.Y ? a.Y < b.Y : a.X0 < b.X0;
}

// Appends [x0, x1) of row y, joining it to the previous span when they touch.
void Append(std::vector<Span>& out, int y, int x0, int x1)
{
    // CombineRow emits stretches left to right, so only the last span can meet the new one; X1 >=
    // x0 joins spans that merely touch as well.
    if (!out.empty() && out.back().Y == y && out.back().X1 >= x0) {
        out.back().X1 = std::max(out.back().X1, x1);
        return;
    }
    out.push_back({y, x0, x1});
}

// Returns the first span past the row of s; s must not be end.
const Span* RowEnd(const Span* s, const Span* end)
{
    const int y = s->Y;
    while (s != end && s->Y == y)
        ++s;
    return s;
}

// One row of a set operation: a sweep over the edges of both rows, keeping the stretches
// where keep(inA, inB) holds.
template <class Keep>
void CombineRow(int y, const Span* a, const Span* aEnd, const Span* b, const Span* bEnd, Keep keep,
                std::vector<Span>& out)
{
    bool inA = false;
    bool inB = false;
    // The sweep starts before any edge with both flags false; each predicate passed in this file
    // is false for (false, false), so nothing is emitted from INT_MIN.
    int x = INT_MIN;
    for (;;) {
        // A side's next edge is the end of its current span when inside it, else its start; a side
        // with no spans left reports INT_MAX.
        const int nextA = a == aEnd ? INT_MAX : (inA ? a->X1 : a->X0);
        const int nextB = b == bEnd ? INT_MAX : (inB ? b->X1 : b->X0);
        const int next = std::min(nextA, nextB);
        if (next == INT_MAX)
            return;
        // x < next skips zero-width stretches where edges coincide. Intersecting A = [2, 5) with B
        // = [4, 8): the edges 2 and 4 set both flags, at 5 the stretch [4, 5) is kept, and the
        // edge at 8 keeps nothing.
        if (keep(inA, inB) && x < next)
            Append(out, y, x, next);
        x = next;
        // When both sides have an edge at the same x, both flags flip in this one step.
        if (nextA == next) {
            if (inA)
                ++a;
            inA = !inA;
        }
        if (nextB == next) {
            if (inB)
                ++b;
            inB = !inB;
        }
    }
}

template <class Keep>
std::vector<Span> Combine(std::span<const Span> a, std::span<const Span> b, Keep keep)
{
    std::vector<Span> out;
    // Only a capacity hint; the result may hold more spans.
    out.reserve(a.size() + b.size());
    const Span* pa = a.data();
    const Span* pb = b.data();
    const Span* ea = pa + a.size();
    const Span* eb = pb + b.size();
    while (pa != ea || pb != eb) {
        // Takes the lowest row left in either list; a side with no spans in that row passes an
        // empty range. Both inputs must be sorted, as the spans of any Region are.
        const int y = pa == ea ? pb->Y : pb == eb ? pa->Y : std::min(pa->Y, pb->Y);
        const Span* rowA = (pa != ea && pa->Y == y) ? RowEnd(pa, ea) : pa;
        const Span* rowB = (pb != eb && pb->Y == y) ? RowEnd(pb, eb) : pb;
        CombineRow(y, pa, rowA, pb, rowB, keep, out);
        pa = rowA;
        pb = rowB;
    }
    return out;
}

}  // namespace

Region Region::FromRect(const Rect& r)
{
    Region region;
    // An empty rectangle gives the empty region; otherwise one span per row is already sorted and
    // disjoint, so the bounds are set directly without Normalise.
    if (r.IsEmpty())
        return region;
    region.spans_.reserve(size_t(r.Height()));
    for (int y = r.Top; y < r.Bottom; ++y)
        region.spans_.push_back({y, r.Left, r.Right});
    region.bounds_ = r;
    return region;
}

Region Region::RoundRect(const Rect& r, int cornerW, int cornerH)
{
    if (r.IsEmpty())
        return {};
    // A corner larger than the rectangle is clamped to its size; a zero corner size in either
    // direction gives the plain rectangle.
    const int cw = std::clamp(cornerW, 0, r.Width());
    const int ch = std::clamp(cornerH, 0, r.Height());
    if (cw == 0 || ch == 0)
        return FromRect(r);

    // Row k of the corner ellipse (k < its half height) says how far the top-left and
    // top-right corners cut into row k of the rectangle; the bottom rows mirror the top.
    std::vector<Span> corner = EllipseSpans({0, 0, cw, ch}, kEverywhere);
    // Each row's cuts start at the two halves of the corner width, the left one taking the odd
    // pixel, and are lowered to where the ellipse's span in that row begins (left) or ends
    // (right).
    std::vector<int> leftCut(size_t(ch), (cw + 1) / 2);
    std::vector<int> rightCut(size_t(ch), cw - (cw + 1) / 2);
    for (const Span& s : corner) {
        if (s.Y < 0 || s.Y >= ch)
            continue;
        leftCut[size_t(s.Y)] = std::min(leftCut[size_t(s.Y)], s.X0);
        rightCut[size_t(s.Y)] = std::min(rightCut[size_t(s.Y)], cw - s.X1);
    }

    Region region;
    region.spans_.reserve(size_t(r.Height()));
    // Rows within half the corner height of the top use ellipse row fromTop; rows near the bottom
    // use the ellipse's lower rows, ch - 1 - fromBottom. With ch = 5, half is 3: the top three
    // rows use 0..2 and the bottom three use 4, 3, 2.
    const int half = (ch + 1) / 2;
    for (int y = r.Top; y < r.Bottom; ++y) {
        const int fromTop = y - r.Top;
        const int fromBottom = r.Bottom - 1 - y;
        int x0 = r.Left;
        int x1 = r.Right;
        if (fromTop < half || fromBottom < half) {
            const int k = fromTop < half ? fromTop : ch - 1 - fromBottom;
            x0 += leftCut[size_t(k)];
            x1 -= rightCut[size_t(k)];
        }
        // A row cut away entirely is dropped; Normalise then sets the bounds.
        if (x0 < x1)
            region.spans_.push_back({y, x0, x1});
    }
    region.Normalise();
    return region;
}

Region Region::Ellipse(const Rect& r)
{
    if (r.IsEmpty())
        return {};
    return FromSpans(EllipseSpans(r, kEverywhere));
}

Region Region::Triangle(Point a, Point b, Point c)
{
    return FromSpans(TriangleSpans(a, b, c, kEverywhere));
}

Region Region::FromSpans(std::vector<Span> spans)
{
    Region region;
    region.spans_ = std::move(spans);
    region.Normalise();
    return region;
}

bool Region::Contains(int x, int y) const
{
    if (!bounds_.Contains(x, y))
        return false;
    // {y, INT_MIN} sorts before every span of row y, so this finds the row's first span; the loop
    // stops once a span starts past x.
    auto it = std::lower_bound(spans_.begin(), spans_.end(), Span{y, INT_MIN, INT_MIN}, SpanLess);
    for (; it != spans_.end() && it->Y == y && it->X0 <= x; ++it) {
        if (x < it->X1)
            return true;
    }
    return false;
}

void Region::Normalise()
{
    // Empty and reversed spans go first, so every span kept has width.
    std::erase_if(spans_, [](const Span& s) { return s.X1 <= s.X0; });
    if (!std::is_sorted(spans_.begin(), spans_.end(), SpanLess))
        std::sort(spans_.begin(), spans_.end(), SpanLess);

    // Join overlapping and touching spans of a row in place.
    size_t kept = 0;
    for (size_t i = 0; i < spans_.size(); ++i) {
        const Span s = spans_[i];
        // Sorted order lets each span be compared only with the last one kept; joining touching
        // spans too gives every pixel set a single span list.
        if (kept > 0 && spans_[kept - 1].Y == s.Y && spans_[kept - 1].X1 >= s.X0)
            spans_[kept - 1].X1 = std::max(spans_[kept - 1].X1, s.X1);
        else
            spans_[kept++] = s;
    }
    spans_.resize(kept);

    if (spans_.empty()) {
        bounds_ = {};
        return;
    }
    // The sort puts the top row first and the bottom row last; Bottom is one past the last row.
    bounds_ = {INT_MAX, spans_.front().Y, INT_MIN, spans_.back().Y + 1};
    for (const Span& s : spans_) {
        bounds_.Left = std::min(bounds_.Left, s.X0);
        bounds_.Right = std::max(bounds_.Right, s.X1);
    }
}

Region Union(const Region& a, const Region& b)
{
    return Region::FromSpans(Combine(a.Spans(), b.Spans(), [](bool x, bool y) { return x || y; }));
}

Region Intersection(const Region& a, const Region& b)
{
    return Region::FromSpans(Combine(a.Spans(), b.Spans(), [](bool x, bool y) { return x && y; }));
}

Region ExclusiveOr(const Region& a, const Region& b)
{
    return Region::FromSpans(Combine(a.Spans(), b.Spans(), [](bool x, bool y) { return x != y; }));
}

Region Difference(const Region& a, const Region& b)
{
    return Region::FromSpans(Combine(a.Spans(), b.Spans(), [](bool x, bool y) { return x && !y; }));
}

Region UnionAll(std::span<const Region> pieces)
{
    size_t count = 0;
    for (const Region& piece : pieces)
        count += piece.Spans().size();
    std::vector<Span> spans;
    spans.reserve(count);
    for (const Region& piece : pieces)
        spans.insert(spans.end(), piece.Spans().begin(), piece.Spans().end());
    // The concatenation may hold overlapping spans in any order; FromSpans sorts and merges them.
    return Region::FromSpans(std::move(spans));
}

}  // namespace ss
