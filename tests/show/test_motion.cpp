/*
 * Tests the motion helpers: MotionProgress, the eased share of the way covered at a time within a
 * display time; BeginMotion and UpdateMotion, which pick start and end rectangles and an angle and
 * move the current rectangle between them; and BuildPictureLayer, which adds border and rotation
 * margins around a picture.
 */
#include "show/motion_loop.h"
#include "show/picture_layer.h"

#include "core/random.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

TEST(MotionProgress, EasesInAndOutOverTheDisplayTime)
{
    // For D = 5000 progress starts slowly (500 ms gives 125, 1000 gives 500), then grows one for
    // one, slows over the last second and stays at 4000 from t = 5000 on.
    const struct {
        int T, D, P;
    } cases[] = {
        {0, 5000, 0},       {500, 5000, 125},   {1000, 5000, 500},  {2000, 5000, 1500},
        {4000, 5000, 3500}, {4500, 5000, 3875}, {5000, 5000, 4000}, {9000, 5000, 4000},
        {0, 1500, 0},       {400, 1500, 400},   {700, 1500, 500},   {800, 500, 800},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MotionProgress(c.T, c.D), c.P) << "t " << c.T << " D " << c.D;
}

TEST(MotionProgress, CoversFourFifthsOfTheWayForFiveSeconds)
{
    Random random(3);
    MotionState m;
    // Motion starts at time 1000, so 1000 + 5000 is five seconds in, where each edge is 0.8 of the
    // way from start to end.
    BeginMotion(m, {100, 50, 300, 150}, 400, {true, false}, random, 1000);
    UpdateMotion(m, 1000 + 5000, 5000);
    EXPECT_DOUBLE_EQ(m.CurrentRect.Left, 100 + (m.EndRect.Left - 100) * 0.8);
    EXPECT_DOUBLE_EQ(m.CurrentRect.Right, 300 + (m.EndRect.Right - 300) * 0.8);

    // A day-long display time: halfway there, not thrown off by an overflowing product.
    const int day = 86'400'000;
    UpdateMotion(m, 1000 + day / 2, day);
    EXPECT_NEAR(m.CurrentRect.Right, 300 + (m.EndRect.Right - 300) * 0.5, 0.01);
}

TEST(BeginMotion, ZoomGrowsByAFifthAtMostAndRotationStaysSmall)
{
    for (uint64_t seed = 1; seed < 50; ++seed) {
        Random random(seed);
        MotionState m;
        BeginMotion(m, {10, 10, 110, 60}, 200, {true, true}, random, 0);
        // Growth of the 100-wide rectangle; the end rectangle's left edge lies no more than that
        // to the left of the start's.
        const int c = m.EndRect.Width() - 100;
        EXPECT_GE(c, 5);
        EXPECT_LE(c, 24);
        EXPECT_LE(m.StartRect.Left - m.EndRect.Left, c);
        EXPECT_GE(m.StartRect.Left - m.EndRect.Left, 0);
        EXPECT_GE(m.TotalAngle, -5);
        EXPECT_LE(m.TotalAngle, 5);
    }
    Random random;
    MotionState still;
    // With both flags off nothing moves or turns.
    BeginMotion(still, {10, 10, 110, 60}, 200, {false, false}, random, 0);
    EXPECT_EQ(still.EndRect, still.StartRect);
    EXPECT_EQ(still.TotalAngle, 0);
}

TEST(BuildPictureLayer, SizesAndPlaces)
{
    const struct {
        bool Border, Rotate;
        int Width, Height;
        Rect PictureRect;
        Point Inside;  // first picture pixel in the layer
    } cases[] = {
        {false, false, 100, 50, {10, 20, 110, 70}, {0, 0}},
        {true, false, 140, 90, {-10, 0, 130, 90}, {20, 20}},
        {false, true, 102, 52, {10, 20, 110, 70}, {1, 1}},
        {true, true, 142, 92, {-10, 0, 130, 90}, {21, 21}},
    };
    Bitmap32 picture(100, 50);
    picture.Clear(0xFF102030);
    picture.Mode = DrawMode::Blend;
    for (const auto& c : cases) {
        // r is reset each case because BuildPictureLayer widens it in place when there is a
        // border, by 20 pixels each side here, as from 10, 20 to -10, 0.
        Rect r{10, 20, 110, 70};
        const Bitmap32 layer = BuildPictureLayer(picture, r, c.Border, c.Rotate);
        EXPECT_EQ(layer.Width(), c.Width);
        EXPECT_EQ(layer.Height(), c.Height);
        EXPECT_EQ(r, c.PictureRect);
        EXPECT_EQ(layer.Pixel(c.Inside.X, c.Inside.Y), 0xFF102030u);
        if (c.Border) {
            EXPECT_EQ(layer.Pixel(c.Inside.X - 1, c.Inside.Y - 1), 0xFFFFFFFFu);
        }
        if (c.Rotate) {
            EXPECT_EQ(AlphaOf(layer.Pixel(0, 0)), 0);
        }
    }
}

}  // namespace
}  // namespace ss
