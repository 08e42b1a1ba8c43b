/*
 * Point and Rect are plain value types. The free functions build, clip, join and shift rectangles,
 * and treat any rectangle without area, inverted ones included, as empty.
 */
#pragma once
// Integer geometry of the whole program: rectangles have exclusive Right and Bottom edges.

#include <algorithm>

namespace ss {

struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Right and Bottom are excluded, so a rect 4 wide at Left 0 holds x 0 to 3.
    constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// For example, MakeRect(2, 3, 4, 5) is {2, 3, 6, 8}.
constexpr Rect MakeRect(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

constexpr Rect Intersect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    // Every empty intersection becomes {}, so empty results compare equal.
    if (r.IsEmpty())
        return {};
    return r;
}

// The smallest rectangle that holds both; an empty one adds nothing.
constexpr Rect Union(const Rect& a, const Rect& b)
{
    if (a.IsEmpty())
        return b.IsEmpty() ? Rect{} : b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

constexpr Rect Offset(const Rect& r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

}  // namespace ss
