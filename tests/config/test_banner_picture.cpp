#include "config/banner_picture.h"
#include "config_fixture.h"

#include "common/test_pictures.h"

#include <gtest/gtest.h>

namespace ss::test {
namespace {

Bitmap32 BannerOf(PanelStage& stage, const std::string& banner)
{
    PackageContents contents = PanelContents();
    contents.Banner = banner;
    return LoadBannerPicture(stage.Write(contents));
}

TEST(BannerPicture, ABmpBannerIsDecodedAndAnythingElseLeavesItEmpty)
{
    PanelStage stage;
    const Bitmap32 banner = BannerOf(stage, Bmp(40, 10, [](int x, int) { return x < 20 ? 0xFF0000u : 0x0000FFu; }));
    ASSERT_EQ(banner.Width(), 40);
    EXPECT_EQ(banner.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(banner.Pixel(39, 9), 0xFF0000FFu);

    EXPECT_TRUE(BannerOf(stage, "").Empty());
    EXPECT_TRUE(BannerOf(stage, "GIF89a not a bitmap at all").Empty());
    // A header of 20,000 x 20,000 pixels with a few bytes behind it: refused before any pixel exists.
    std::string huge = BmpHeader(20000, 20000);
    huge += std::string(64, '\x7f');
    EXPECT_TRUE(BannerOf(stage, huge).Empty());
    EXPECT_TRUE(LoadBannerPicture(stage.File("missing.ssp")).Empty());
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

} // namespace
} // namespace ss::test
