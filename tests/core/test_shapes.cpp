/*
 * Tests the span rasterisers, which turn rectangles, ellipses, triangles and polygons into
 * SpanList rows clipped to a rectangle, and FillSpans, which writes such spans into a bitmap. A
 * span is {Y, X0, X1} with X1 exclusive, and a Rect is {Left, Top, Right, Bottom}.
 * ExpectWellFormed checks the order the rasterisers must keep. Coverage counts how often each
 * pixel is covered, so shapes that share an edge can be shown to leave no holes and no doubled
 * pixels.
 */
#include "core/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace ss {
namespace {

// Far wider than any shape tested, so with this clip the results are unclipped.
const Rect kAll{-1000, -1000, 1000, 1000};

// Coverage count per pixel, to see overlaps and holes.
std::map<std::pair<int, int>, int> Coverage(std::initializer_list<const SpanList*> lists)
{
    // Keyed by (x, y); a pixel never covered has no entry, so size() is the number of distinct
    // pixels covered.
    std::map<std::pair<int, int>, int> c;
    for (const SpanList* l : lists)
        for (const Span& s : *l)
            for (int x = s.X0; x < s.X1; ++x)
                ++c[{x, s.Y}];
    return c;
}

// Each span must be non-empty, and spans must run row by row. Within a row they must leave a gap
// of at least one pixel (p.X1 < X0), so touching spans count as badly formed.
void ExpectWellFormed(const SpanList& spans)
{
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_LT(spans[i].X0, spans[i].X1);
        if (i > 0) {
            const Span& p = spans[i - 1];
            EXPECT_TRUE(p.Y < spans[i].Y || (p.Y == spans[i].Y && p.X1 < spans[i].X0)) << i;
        }
    }
}

TEST(Shapes, RectangleAndClip)
{
    // {1, 2, 4, 4} covers rows 2 and 3 with x from 1 to 3. The clip {0, 3, 2, 9} then keeps only
    // row 3 with x from 1 to 1.
    EXPECT_EQ(RectSpans({1, 2, 4, 4}, kAll), (SpanList{{2, 1, 4}, {3, 1, 4}}));
    EXPECT_EQ(RectSpans({1, 2, 4, 4}, {0, 3, 2, 9}), (SpanList{{3, 1, 2}}));
    // Left 4 is greater than Right 1, so the rectangle is inverted and gives no spans.
    EXPECT_TRUE(RectSpans({4, 2, 1, 4}, kAll).empty());
}

TEST(Shapes, EllipseIsSymmetricAndInsideItsBounds)
{
    for (const Rect& r : {Rect{0, 0, 11, 7}, Rect{-3, 2, 9, 14}, Rect{0, 0, 1, 1}, Rect{0, 0, 2, 9}}) {
        const SpanList spans = EllipseSpans(r, kAll);
        ExpectWellFormed(spans);
        ASSERT_FALSE(spans.empty());
        for (const Span& s : spans) {
            EXPECT_GE(s.X0, r.Left);
            EXPECT_LE(s.X1, r.Right);
            EXPECT_EQ(s.X0 - r.Left, r.Right - s.X1) << "left-right symmetry in row " << s.Y;
            const auto mirror = std::find_if(spans.begin(), spans.end(),
                                             [&](const Span& m) { return m.Y == r.Top + r.Bottom - 1 - s.Y; });
            ASSERT_NE(mirror, spans.end());
            EXPECT_EQ(mirror->X0, s.X0) << "top-bottom symmetry in row " << s.Y;
        }
        // At most one span per row, since an ellipse row is never split.
        EXPECT_LE(int(spans.size()), r.Height());
    }
    // The inscribed circle of 10 x 10: widest rows touch the sides, corners stay empty.
    const SpanList circle = EllipseSpans({0, 0, 10, 10}, kAll);
    // Every row of this circle is non-empty, so index 4 is row 4 and index 0 is row 0.
    EXPECT_EQ(circle[4], (Span{4, 0, 10}));
    EXPECT_EQ(circle[0], (Span{0, 3, 7}));
    EXPECT_TRUE(EllipseSpans({0, 0, 0, 10}, kAll).empty());
    // The clip keeps only row 4 and x < 3 of that row's full 0..10 span.
    EXPECT_EQ(EllipseSpans({0, 0, 10, 10}, {0, 4, 3, 5}), (SpanList{{4, 0, 3}}));
}

TEST(Shapes, TrianglesSharingAnEdgeCoverItOnce)
{
    // Two halves of a 9 x 7 rectangle cut along its diagonal, and a fan around a centre.
    const SpanList a = TriangleSpans({0, 0}, {9, 0}, {0, 7}, kAll);
    const SpanList b = TriangleSpans({9, 0}, {9, 7}, {0, 7}, kAll);
    ExpectWellFormed(a);
    ExpectWellFormed(b);
    const auto c = Coverage({&a, &b});
    // 9 x 7 = 63 pixels, so the shared diagonal is given to exactly one of the two triangles.
    EXPECT_EQ(c.size(), 63u);
    for (const auto& [pixel, count] : c)
        EXPECT_EQ(count, 1) << pixel.first << "," << pixel.second;

    const Point centre{5, 4};
    const Point ring[] = {{0, 0}, {10, 0}, {10, 9}, {0, 9}};
    SpanList fan[4];
    for (int i = 0; i < 4; ++i)
        fan[i] = TriangleSpans(centre, ring[i], ring[(i + 1) % 4], kAll);
    const auto f = Coverage({&fan[0], &fan[1], &fan[2], &fan[3]});
    // The four triangles fill the 10 x 9 rectangle, which is 90 pixels, with each centre edge
    // drawn once.
    EXPECT_EQ(f.size(), 90u);
    for (const auto& [pixel, count] : f)
        EXPECT_EQ(count, 1) << pixel.first << "," << pixel.second;
}

TEST(Shapes, WindingOrderDoesNotMatterAndDegenerateIsEmpty)
{
    EXPECT_EQ(TriangleSpans({0, 0}, {8, 2}, {3, 9}, kAll), TriangleSpans({3, 9}, {8, 2}, {0, 0}, kAll));
    // Collinear points have no area.
    EXPECT_TRUE(TriangleSpans({0, 0}, {4, 4}, {8, 8}, kAll).empty());
    EXPECT_TRUE(TriangleSpans({0, 0}, {0, 0}, {0, 0}, kAll).empty());
    EXPECT_TRUE(TriangleSpans({0, 3}, {9, 3}, {5, 3}, kAll).empty());
}

TEST(Shapes, PolygonsUseNonZeroWinding)
{
    // An axis-aligned quadrilateral equals the rectangle.
    const Point quad[] = {{1, 1}, {6, 1}, {6, 4}, {1, 4}};
    EXPECT_EQ(PolygonSpans(quad, kAll), RectSpans({1, 1, 6, 4}, kAll));
    // A pentagram: its middle is wound twice and stays filled.
    const Point star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    const SpanList spans = PolygonSpans(star, kAll);
    ExpectWellFormed(spans);
    const auto c = Coverage({&spans});
    // (10, 10) lies in the central pentagon, which is wound twice and stays filled under non-zero;
    // (1, 18) lies outside every point of the star.
    EXPECT_TRUE(c.count({10, 10}));
    EXPECT_FALSE(c.count({1, 18}));
    // A diagonal quadrilateral as the backgrounds use it, clipped to a picture.
    const Point diamond[] = {{30, 30}, {0, 100}, {70, 70}, {100, 0}};
    for (const Span& s : PolygonSpans(diamond, {0, 0, 50, 50})) {
        EXPECT_GE(s.X0, 0);
        EXPECT_LE(s.X1, 50);
        EXPECT_LT(s.Y, 50);
    }
    // Two points cannot enclose anything.
    EXPECT_TRUE(PolygonSpans(std::span<const Point>(quad, 2), kAll).empty());
}

TEST(Shapes, FillSpansClipsToTheBitmap)
{
    Bitmap32 b(3, 2);
    // The 3 x 2 bitmap keeps row 0 x 0..1 and row 1 x 2. Rows -1 and 2 are dropped, and the x
    // ranges -5..2 and 2..9 are cut to the bitmap.
    FillSpans(b, {{-1, 0, 3}, {0, -5, 2}, {1, 2, 9}, {2, 0, 3}}, 7);
    EXPECT_EQ(std::vector<Color32>(b.Bits(), b.Bits() + 6), (std::vector<Color32>{7, 7, 0, 0, 0, 7}));
}

}  // namespace
}  // namespace ss
