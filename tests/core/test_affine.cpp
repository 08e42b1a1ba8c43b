/*
 * Checks Affine's Rotation, Scaling and Translation builders, Then and Invert by mapping points
 * through the matrix coefficients.
 */
#include "core/affine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ss {
namespace {

void Apply(const Affine& m, double x, double y, double& ox, double& oy)
{
    ox = m.A * x + m.B * y + m.C;
    oy = m.D * x + m.E * y + m.F;
}

TEST(Affine, RotationTurnsCounterClockwiseOnScreenAboutItsCentre)
{
    double x, y;
    // Positive angles turn so that a point right of the centre moves up, toward smaller y.
    Apply(Affine::Rotation(90, 10, 10), 11, 10, x, y);  // right of the centre goes up
    EXPECT_NEAR(x, 10, 1e-12);
    EXPECT_NEAR(y, 9, 1e-12);
    Apply(Affine::Rotation(37, 3, 4), 3, 4, x, y);
    EXPECT_NEAR(x, 3, 1e-12);
    EXPECT_NEAR(y, 4, 1e-12);
}

TEST(Affine, ThenComposesInOrderAndInvertUndoes)
{
    const Affine m = Affine::Scaling(2, 3).Then(Affine::Translation(5, -1));
    double x, y;
    // Then applies this matrix first: (1,1) scales to (2,3) and then translates to (7,2).
    Apply(m, 1, 1, x, y);
    EXPECT_DOUBLE_EQ(x, 7);
    EXPECT_DOUBLE_EQ(y, 2);

    const Affine r = Affine::Rotation(33, 7, 2).Then(Affine::Scaling(1.5, 0.5));
    Affine inv;
    ASSERT_TRUE(r.Invert(inv));
    Apply(r.Then(inv), 4, -9, x, y);
    EXPECT_NEAR(x, 4, 1e-12);
    EXPECT_NEAR(y, -9, 1e-12);

    // Invert fails on a singular matrix and on one holding an infinity or a NaN.
    EXPECT_FALSE(Affine::Scaling(0, 1).Invert(inv));
    EXPECT_FALSE(Affine::Translation(INFINITY, 0).Invert(inv));
    EXPECT_FALSE(Affine::Scaling(NAN, 1).Invert(inv));
}

}  // namespace
}  // namespace ss
