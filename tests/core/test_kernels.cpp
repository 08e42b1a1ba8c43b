// The vector kernels against the portable ones, on random pictures of odd sizes.

#include "core/pixel_kernels.h"

#include "core/pictures.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

using test::Noise;
using test::Pixels;

// SetUp skips each test when Avx2Kernels returns null on this processor. TearDown calls
// UsePortableKernels(false) because DrawsMatch switches the kernels used by every draw.
class VectorKernels : public ::testing::Test {
protected:
    void SetUp() override
    {
        vector_ = Avx2Kernels();
        if (!vector_)
            GTEST_SKIP() << "no vector kernels on this processor";
    }
    void TearDown() override { UsePortableKernels(false); }

    const PixelKernels* vector_ = nullptr;
    const PixelKernels& portable_ = PortableKernels();
};

TEST_F(VectorKernels, BlendRow)
{
    // The widths fall on both sides of 8, 16 and 32, so the vector loop and the pixels left after
    // it are both compared.
    for (int n : {1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 1001}) {
        const Bitmap32 src = Noise(n, 1, uint64_t(n));
        const Bitmap32 dst = Noise(n, 1, uint64_t(n) + 100);
        // Master alpha covers the special values 0 and 255 as well as values between them.
        for (uint32_t master : {0u, 1u, 77u, 128u, 254u, 255u}) {
            Bitmap32 a = dst, b = dst, elsewhere = Noise(n, 1, 7);
            portable_.BlendRow(a.Bits(), a.Bits(), src.Bits(), n, master);
            vector_->BlendRow(b.Bits(), b.Bits(), src.Bits(), n, master);
            ASSERT_EQ(Pixels(a), Pixels(b)) << n << " " << master;
            // Writing into another row, with dst passed as the pixels under the source, must give
            // the same result as blending in place.
            vector_->BlendRow(elsewhere.Bits(), dst.Bits(), src.Bits(), n, master);
            ASSERT_EQ(Pixels(a), Pixels(elsewhere)) << n << " " << master;
        }
    }
}

// Whole runs of opaque sources or of cleared destinations take their own vector paths.
TEST_F(VectorKernels, BlendRowOverUniformRuns)
{
    const int n = 37;
    Bitmap32 opaque = Noise(n, 1, 5), translucent = Noise(n, 1, 6), cleared(n, 1), clearedColoured = Noise(n, 1, 7);
    opaque.ForceAlpha(255);
    translucent.ForceAlpha(90);
    clearedColoured.ForceAlpha(0);
    Bitmap32 noise = Noise(n, 1, 8);
    for (Bitmap32* src : {&opaque, &translucent, &noise, &clearedColoured})
        for (Bitmap32* dst : {&cleared, &clearedColoured, &opaque, &translucent, &noise})
            for (uint32_t master : {0u, 128u, 255u}) {
                // elsewhere starts zeroed, so a kernel that read its output row instead of the
                // destination row it was given would not match.
                Bitmap32 a = *dst, b = *dst, elsewhere(n, 1);
                portable_.BlendRow(a.Bits(), a.Bits(), src->Bits(), n, master);
                vector_->BlendRow(b.Bits(), b.Bits(), src->Bits(), n, master);
                ASSERT_EQ(Pixels(a), Pixels(b)) << master;
                vector_->BlendRow(elsewhere.Bits(), dst->Bits(), src->Bits(), n, master);
                ASSERT_EQ(Pixels(a), Pixels(elsewhere)) << master;
            }
}

TEST_F(VectorKernels, LinearRowAndWalkRow)
{
    Random r(3);
    const Bitmap32 src = Noise(37, 11, 5);
    for (int n : {1, 2, 5, 8, 13, 64, 333}) {
        std::vector<LinearTap> taps(static_cast<size_t>(n));
        for (auto& t : taps) {
            t.X = r.Next(37);
            // X runs 0–36 and Fx 0–128, and a tap on the last column gets Fx 0 so that it never
            // weights a pixel past the end of the row.
            t.Fx = t.X == 36 ? 0 : r.Next(129);
        }
        const uint32_t fy = uint32_t(r.Next(129));
        std::vector<Color32> a(static_cast<size_t>(n)), b(static_cast<size_t>(n));
        portable_.LinearRow(a.data(), src.ScanLine(4), src.ScanLine(5), fy, taps.data(), n);
        vector_->LinearRow(b.data(), src.ScanLine(4), src.ScanLine(5), fy, taps.data(), n);
        ASSERT_EQ(a, b) << n;

        // Walks that start and end outside the picture, so the edge clamping is exercised.
        const SourceWalk walk{src.Bits(),
                              37,
                              11,
                              r.Range(-3, 3) * 65536 + r.Range(-99999, 99999),
                              r.Range(-2, 12) * 65536 + r.Range(-99999, 99999),
                              r.Range(-30000, 30000),
                              r.Range(-30000, 30000),
                              37};
        portable_.WalkRow(a.data(), walk, n);
        vector_->WalkRow(b.data(), walk, n);
        ASSERT_EQ(a, b) << n;
    }
}

// Whole draws, both ways, must not differ in a single pixel.
TEST_F(VectorKernels, DrawsMatch)
{
    // The same draws run once with the portable kernels and once with the vector ones, chosen
    // globally through UsePortableKernels.
    auto draw = [](bool portable) {
        UsePortableKernels(portable);
        Bitmap32 dst = Noise(61, 47, 9);
        Bitmap32 src = Noise(23, 19, 10);
        src.Mode = DrawMode::Blend;
        src.MasterAlpha = 180;
        // Blend mode at master alpha 180 with linear filtering, so the stretched and transformed
        // draws below take the blending and interpolating paths.
        src.Filter = StretchFilter::Linear;
        src.DrawTo(dst, 3, -4);
        src.DrawTo(dst, {-5, 2, 55, 41}, {1, 1, 20, 17});
        src.DrawTo(dst, {10, 10, 17, 15});
        src.DrawTransformed(
            dst, Affine::Rotation(3, 11, 9).Then(Affine::Scaling(1.05, 1.05)).Then(Affine::Translation(7, 5)));
        src.DrawTransformed(
            dst, Affine::Rotation(-71, 0, 0).Then(Affine::Scaling(2.3, 1.7)).Then(Affine::Translation(20, 40)));
        return Pixels(dst);
    };
    // Every pixel of both results must match exactly.
    EXPECT_EQ(draw(true), draw(false));
}

}  // namespace
}  // namespace ss
