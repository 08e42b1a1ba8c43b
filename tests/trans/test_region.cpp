/*
 * Tests the span-based Region. Helpers turn a region into rows of '#' and '.', into its area, and
 * into a check of the sorted, non-touching span form. The tests use them on the four set
 * operations, on UnionAll against repeated Union, and on the rectangle, ellipse, rounded-rectangle
 * and triangle builders with degenerate input. The last two tests check that CopyClipped copies
 * only inside the region and both pictures, and that ComposeThroughRegion matches a frame built
 * with DrawTo and CopyClipped.
 */
#include "trans/region.h"
#include "trans/region_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ss {
namespace {

// The region as a picture of '#' and '.' over the given frame, one string per row.
std::vector<std::string> Picture(const Region& r, const Rect& frame)
{
    std::vector<std::string> rows;
    // Rows run from Top up to, but not including, Bottom, and columns likewise, so frame {0, 0, 6,
    // 4} gives four strings of six characters.
    for (int y = frame.Top; y < frame.Bottom; ++y) {
        std::string row;
        for (int x = frame.Left; x < frame.Right; ++x)
            row += r.Contains(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

long long Area(const Region& r)
{
    long long area = 0;
    // Each span covers X0 up to X1 exclusive on one row, so the widths add up to the pixel count.
    for (const Span& s : r.Spans())
        area += s.X1 - s.X0;
    return area;
}

// The invariant every operation must keep: sorted rows, spans of a row disjoint and not touching.
void ExpectNormalised(const Region& r)
{
    const auto spans = r.Spans();
    for (size_t i = 0; i < spans.size(); ++i) {
        // A span must hold at least one pixel.
        EXPECT_LT(spans[i].X0, spans[i].X1);
        if (i > 0) {
            EXPECT_LE(spans[i - 1].Y, spans[i].Y);
            if (spans[i - 1].Y == spans[i].Y) {
                // Strictly less, because spans where X1 equals the next X0 touch and must already
                // be merged into one.
                EXPECT_LT(spans[i - 1].X1, spans[i].X0);
            }
        }
    }
}

TEST(Region, SetOperationsOnOverlappingRectangles)
{
    const Region a = Region::FromRect({0, 0, 4, 3});
    const Region b = Region::FromRect({2, 1, 6, 4});
    const Rect frame{0, 0, 6, 4};

    // a covers columns 0 to 3 on rows 0 to 2, and b covers columns 2 to 5 on rows 1 to 3, so they
    // overlap on columns 2 and 3 of rows 1 and 2.
    EXPECT_EQ(Picture(Union(a, b), frame), (std::vector<std::string>{"####..", "######", "######", "..####"}));
    EXPECT_EQ(Picture(Intersection(a, b), frame), (std::vector<std::string>{"......", "..##..", "..##..", "......"}));
    EXPECT_EQ(Picture(ExclusiveOr(a, b), frame), (std::vector<std::string>{"####..", "##..##", "##..##", "..####"}));
    EXPECT_EQ(Picture(Difference(a, b), frame), (std::vector<std::string>{"####..", "##....", "##....", "......"}));
    for (const Region& r : {Union(a, b), Intersection(a, b), ExclusiveOr(a, b), Difference(a, b)})
        ExpectNormalised(r);
    // Bounds are half-open like the rectangles: the union reaches column 5 and row 3, so Right is
    // 6 and Bottom is 4.
    EXPECT_EQ(Union(a, b).Bounds(), (Rect{0, 0, 6, 4}));
    EXPECT_EQ(Intersection(a, b).Bounds(), (Rect{2, 1, 4, 3}));
}

TEST(Region, TouchingPiecesJoinAndEmptyResultsHaveNoBounds)
{
    const Region left = Region::FromRect({0, 0, 3, 2});
    const Region right = Region::FromRect({3, 0, 5, 2});
    const Region joined = Union(left, right);
    // left ends at x = 3 where right begins, so each row keeps the single span [0, 5) instead of
    // two.
    ASSERT_EQ(joined.Spans().size(), 2u);  // one span per row
    EXPECT_EQ(joined.Spans()[0].X0, 0);
    EXPECT_EQ(joined.Spans()[0].X1, 5);

    EXPECT_TRUE(Intersection(left, right).IsEmpty());
    // An empty region reports the default Rect as its bounds.
    EXPECT_EQ(Intersection(left, right).Bounds(), Rect{});
    EXPECT_TRUE(ExclusiveOr(left, left).IsEmpty());
    // Exclusive-or with an empty region keeps the region whole: 5 columns by 2 rows gives 10.
    EXPECT_EQ(Area(ExclusiveOr(joined, Region{})), 10);
}

TEST(Region, UnionAllMatchesPairwiseUnion)
{
    std::vector<Region> pieces;
    for (int i = 0; i < 40; ++i) {
        // Steps of 37 and 23 modulo 50 and 30 scatter overlapping pieces. Each piece stays inside
        // the 64 by 40 frame compared below, since x + 12 is at most 61 and y + 8 at most 37.
        const int x = (i * 37) % 50;
        const int y = (i * 23) % 30;
        pieces.push_back(i % 2 ? Region::FromRect({x, y, x + 9, y + 5}) : Region::Ellipse({x, y, x + 12, y + 8}));
    }
    Region folded;
    for (const Region& p : pieces)
        folded = Union(folded, p);
    const Region all = UnionAll(pieces);
    ExpectNormalised(all);
    EXPECT_EQ(Picture(all, {0, 0, 64, 40}), Picture(folded, {0, 0, 64, 40}));
    EXPECT_EQ(all.Bounds(), folded.Bounds());
}

TEST(Region, RoundRectCornerReducedToRectangleIsTheInscribedEllipse)
{
    const Rect r{3, 2, 40, 25};
    const auto ellipse = Picture(Region::Ellipse(r), {0, 0, 44, 28});
    // Corner sizes as large as the rectangle, or larger as with 1000 and 5000, give the ellipse,
    // and a zero corner size in either direction gives the plain rectangle.
    EXPECT_EQ(Picture(Region::RoundRect(r, r.Width(), r.Height()), {0, 0, 44, 28}), ellipse);
    EXPECT_EQ(Picture(Region::RoundRect(r, 1000, 5000), {0, 0, 44, 28}), ellipse);
    EXPECT_EQ(Picture(Region::RoundRect(r, 0, 0), {0, 0, 44, 28}), Picture(Region::FromRect(r), {0, 0, 44, 28}));
    EXPECT_EQ(Picture(Region::RoundRect(r, 10, 0), {0, 0, 44, 28}), Picture(Region::FromRect(r), {0, 0, 44, 28}));
}

TEST(Region, RoundRectHasStraightEdgesBetweenItsCorners)
{
    const Rect r{0, 0, 30, 20};
    const Region rr = Region::RoundRect(r, 8, 6);
    ExpectNormalised(rr);
    EXPECT_EQ(rr.Bounds(), r);
    // Corners are cut, the middle of every edge is not.
    EXPECT_FALSE(rr.Contains(0, 0));
    EXPECT_FALSE(rr.Contains(29, 0));
    EXPECT_FALSE(rr.Contains(0, 19));
    EXPECT_FALSE(rr.Contains(29, 19));
    EXPECT_TRUE(rr.Contains(15, 0));
    EXPECT_TRUE(rr.Contains(15, 19));
    EXPECT_TRUE(rr.Contains(0, 10));
    EXPECT_TRUE(rr.Contains(29, 10));
    // Mirror symmetric, as the four corners are quarters of the same ellipse.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(rr.Contains(x, y), rr.Contains(29 - x, 19 - y)) << x << "," << y;
}

TEST(Region, TriangleFillsHalfItsBoxAndDegenerateOnesAreEmpty)
{
    const Region t = Region::Triangle({0, 0}, {0, 40}, {40, 0});
    ExpectNormalised(t);
    // Legs of 40 give 40 x 40 / 2 = 800 pixels, and the 40 of slack allows for pixels along the
    // hypotenuse.
    EXPECT_NEAR(double(Area(t)), 800.0, 40.0);
    EXPECT_TRUE(t.Contains(1, 1));
    // (38, 38) lies past the hypotenuse x + y = 40.
    EXPECT_FALSE(t.Contains(38, 38));
    // Winding direction does not matter.
    EXPECT_EQ(Picture(Region::Triangle({0, 0}, {40, 0}, {0, 40}), {0, 0, 41, 41}), Picture(t, {0, 0, 41, 41}));

    // A single point, two coinciding corners, and three points on one line all enclose no area.
    EXPECT_TRUE(Region::Triangle({5, 5}, {5, 5}, {5, 5}).IsEmpty());
    EXPECT_TRUE(Region::Triangle({0, 0}, {0, 0}, {30, 0}).IsEmpty());
    EXPECT_TRUE(Region::Triangle({0, 0}, {10, 10}, {20, 20}).IsEmpty());
}

TEST(Region, EmptyRectanglesGiveEmptyRegions)
{
    // A zero width, a Right left of Left, and a zero-size box each give nothing.
    EXPECT_TRUE(Region::FromRect({5, 5, 5, 9}).IsEmpty());
    EXPECT_TRUE(Region::RoundRect({5, 5, 2, 9}, 3, 3).IsEmpty());
    EXPECT_TRUE(Region::Ellipse({0, 0, 0, 0}).IsEmpty());
}

TEST(RegionCopy, CopiesInsideTheRegionOnlyAndClipsToBothPictures)
{
    Bitmap32 src(8, 6);
    src.Clear(0xFF00FF00);
    Bitmap32 dst(6, 8);
    dst.Clear(0xFFFF0000);
    // Reaches outside both pictures on every side.
    CopyClipped(src, dst, Union(Region::FromRect({-5, -5, 2, 2}), Region::FromRect({4, 4, 50, 50})));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = (x < 2 && y < 2) || (x >= 4 && y >= 4 && y < 6);
            ASSERT_EQ(dst.Pixel(x, y), inside ? 0xFF00FF00u : 0xFFFF0000u) << x << "," << y;
        }
}

// The frame the shape effects present, in one pass: the same as the outside picture copied into a
// cleared frame and the inside one copied over it through the region. Pictures of other sizes
// than the frame, a region reaching beyond it, and a frame large enough to be shared out.
TEST(RegionCopy, ComposesTheFrameAsCopyingBothPicturesWould)
{
    struct Case {
        int FrameW, FrameH, InsideW, InsideH, OutsideW, OutsideH;
    };
    for (const Case c : {Case{9, 7, 9, 7, 9, 7}, Case{9, 7, 5, 4, 12, 3}, Case{9, 7, 12, 9, 4, 9},
                         Case{1100, 700, 1100, 700, 1000, 800}}) {
        Bitmap32 inside(c.InsideW, c.InsideH), outside(c.OutsideW, c.OutsideH);
        inside.Clear(0xFF00FF00);
        outside.Clear(0xFF0000FF);
        for (int x = 0; x < std::min(c.OutsideW, c.OutsideH); ++x)
            outside.SetPixel(x, x, 0xFF808080);  // not one colour: rows must line up
        // The pieces reach past the frame on the left, top, right and bottom, so clipping is
        // exercised on every side.
        const Region region = Union(Union(Region::Ellipse({-3, 1, c.FrameW / 2, c.FrameH + 4}),
                                          Region::FromRect({c.FrameW - 2, -1, c.FrameW + 5, 2})),
                                    Region::Triangle({c.FrameW, c.FrameH}, {c.FrameW / 3, c.FrameH}, {c.FrameW, 0}));
        Bitmap32 expected(c.FrameW, c.FrameH);
        outside.DrawTo(expected, 0, 0);
        CopyClipped(inside, expected, region);
        Bitmap32 frame(c.FrameW, c.FrameH);
        // The frame is prefilled, so a pixel that the composition never writes shows up as a
        // mismatch.
        frame.Clear(0xDEADBEEF);
        ComposeThroughRegion(inside, outside, frame, region);
        // Mismatches are counted instead of asserted one by one, so a failure gives one message
        // naming the sizes.
        int wrong = 0;
        for (int y = 0; y < c.FrameH; ++y)
            for (int x = 0; x < c.FrameW; ++x)
                wrong += frame.Pixel(x, y) != expected.Pixel(x, y);
        EXPECT_EQ(wrong, 0) << c.FrameW << "x" << c.FrameH << " inside " << c.InsideW << "x" << c.InsideH << " outside "
                            << c.OutsideW << "x" << c.OutsideH;
    }
}

}  // namespace
}  // namespace ss
