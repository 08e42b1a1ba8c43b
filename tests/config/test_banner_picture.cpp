#include "config/banner_picture.h"
#include "config_fixture.h"

#include "common/test_pictures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ss::test {
namespace {

// Pixel (x, y) tells where it came from.
uint32_t Coded(int x, int y)
{
    return uint32_t(x) << 16 | uint32_t(y) << 8 | 0x5A;
}

Bitmap32 BannerOf(PanelStage& stage, const std::string& banner, int width = 1000, int height = 1000)
{
    PackageContents contents = PanelContents();
    contents.Banner = banner;
    return LoadBannerPicture(stage.Write(contents), width, height);
}

// The same picture stored top-down: a negative height, rows from the top.
std::string TopDown(const std::string& bottomUp, int height)
{
    const size_t stride = (bottomUp.size() - 54) / size_t(height);
    std::string bmp = bottomUp.substr(0, 54);
    const int32_t negative = -height;
    std::memcpy(bmp.data() + 22, &negative, 4);
    for (int row = height - 1; row >= 0; --row)
        bmp += bottomUp.substr(54 + size_t(row) * stride, stride);
    return bmp;
}

// The same pixels behind a 12-byte OS/2 header, which the banner reads whole.
std::string Os2(int width, int height)
{
    std::string bmp = Bmp(width, height, Coded);
    std::string core = bmp.substr(0, 14) + std::string(12, '\0');
    core[10] = 26;
    core[14] = 12;
    core[18] = char(width);
    core[20] = char(height);
    core[22] = 1;
    core[24] = 24;
    return core + bmp.substr(54);
}

TEST(BannerPicture, TheMiddleOfTheBannerComesBackHoweverItIsStored)
{
    PanelStage stage;
    const std::string bottomUp = Bmp(41, 31, Coded);
    for (const auto& [what, banner] : {std::pair<const char*, std::string>{"bottom-up", bottomUp},
                                       {"top-down", TopDown(bottomUp, 31)},
                                       {"OS/2", Os2(41, 31)}}) {
        const Bitmap32 middle = BannerOf(stage, banner, 9, 4);
        ASSERT_EQ(middle.Width(), 9) << what;
        ASSERT_EQ(middle.Height(), 4) << what;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(middle.Pixel(x, y), 0xFF000000 | Coded(16 + x, 13 + y)) << what << " " << x << "," << y;
        const Bitmap32 whole = BannerOf(stage, banner);
        EXPECT_EQ(whole.Width(), 41) << what;
        EXPECT_EQ(whole.Height(), 31) << what;
        EXPECT_EQ(whole.Pixel(40, 30), 0xFF000000 | Coded(40, 30)) << what;
    }
}

TEST(BannerPicture, AnythingButABmpLeavesTheBannerEmpty)
{
    PanelStage stage;
    EXPECT_TRUE(BannerOf(stage, "").Empty());
    EXPECT_TRUE(BannerOf(stage, "GIF89a not a bitmap at all").Empty());
    const std::string cut = Bmp(40, 30, Coded);
    EXPECT_TRUE(BannerOf(stage, cut.substr(0, cut.size() / 2)).Empty());
    EXPECT_TRUE(LoadBannerPicture(stage.File("missing.ssp"), 100, 100).Empty());
}

// 20,000 x 20,000 pixels, one bit each (50 MB): only the rows on show are read and decoded, so
// the banner costs what a small one does; with the data cut short it stays empty.
TEST(BannerPicture, AHugeBannerIsReadOnlyWhereItShows)
{
    constexpr int side = 20000;
    constexpr size_t stride = side / 8;
    constexpr size_t pixels = 14 + 40 + 8;
    std::string huge(pixels, '\0');
    const auto put = [&](size_t at, uint32_t v) { std::memcpy(huge.data() + at, &v, 4); };
    huge[0] = 'B';
    huge[1] = 'M';
    put(10, uint32_t(pixels));
    put(14, 40);
    put(18, side);
    put(22, side);
    put(26, 1 | 1 << 16);  // one plane, one bit a pixel
    put(58, 0x00FFFFFF);   // colour 1 white, colour 0 black
    huge.resize(pixels + stride * side, '\0');
    const size_t firstShown = side / 2 - 50;
    huge[pixels + (side - 1 - firstShown) * stride] = char(0x80);  // white at the left of the first row shown

    PanelStage stage;
    const Bitmap32 middle = BannerOf(stage, huge, side, 100);
    ASSERT_EQ(middle.Width(), side);
    ASSERT_EQ(middle.Height(), 100);
    EXPECT_EQ(middle.Pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(middle.Pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(middle.Pixel(0, 1), 0xFF000000u);

    huge.resize(pixels + stride);
    EXPECT_TRUE(BannerOf(stage, huge).Empty());
}

TEST(BannerPicture, CentrePartCutsOnlyWhereThePictureIsLarger)
{
    Bitmap32 picture(9, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            picture.SetPixel(x, y, Argb(255, x, y, 0));
    const Bitmap32 part = CentrePart(picture, 3, 20);
    ASSERT_EQ(part.Width(), 3);
    ASSERT_EQ(part.Height(), 5);
    EXPECT_EQ(part.Pixel(0, 0), Argb(255, 3, 0, 0));
    EXPECT_EQ(part.Pixel(2, 4), Argb(255, 5, 4, 0));
}

}  // namespace
}  // namespace ss::test
