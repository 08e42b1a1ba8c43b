// Every fixture decodes to its reference: exactly for lossless formats, closely for JPEG.

#include "render/decode/picture_decoder.h"
#include "render/picture_fixtures.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

struct Fixture {
    const char* file;
    const char* reference;
    double maxMean = 0;  // JPEG: mean and largest channel error allowed
    int maxError = 0;
};

std::string Extension(const std::string& file)
{
    return file.substr(file.rfind('.'));
}

class DecodeFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(DecodeFixture, MatchesReference)
{
    const Fixture& f = GetParam();
    const DecodeResult result = DecodePicture(test::ReadPictureFile(f.file), Extension(f.file));
    ASSERT_TRUE(result) << result.Error();
    const test::PixelDifference d = test::Compare(result->Picture, test::LoadPam(std::string(f.reference) + ".pam"));
    ASSERT_TRUE(d.SameSize) << result->Picture.Width() << " x " << result->Picture.Height();
    EXPECT_LE(d.Mean, f.maxMean);
    EXPECT_LE(d.Max, f.maxError);
}

INSTANTIATE_TEST_SUITE_P(
    Png, DecodeFixture,
    ::testing::Values(Fixture{"png_rgb.png", "rgb"}, Fixture{"png_rgba.png", "rgba"}, Fixture{"png_grey.png", "grey"},
                      Fixture{"png_grey_alpha.png", "grey_alpha"}, Fixture{"png_grey1.png", "bw"},
                      Fixture{"png_palette.png", "pal16"}, Fixture{"png_palette_trns.png", "png_palette_trns"},
                      Fixture{"png_rgb_trns.png", "png_rgb_trns"}, Fixture{"png_rgb16.png", "rgb"},
                      Fixture{"png_rgba16.png", "rgba"}, Fixture{"png_interlaced.png", "rgb"},
                      Fixture{"png_rgba_interlaced.png", "rgba"},
                      // Stored turned or mirrored, with the eXIf orientation that makes them upright.
                      Fixture{"png_exif2.png", "rgb"}, Fixture{"png_exif3.png", "rgb"}, Fixture{"png_exif4.png", "rgb"},
                      Fixture{"png_exif5.png", "rgb"}, Fixture{"png_exif6.png", "rgb"}, Fixture{"png_exif7.png", "rgb"},
                      Fixture{"png_exif8.png", "rgb"}));

INSTANTIATE_TEST_SUITE_P(Jpeg, DecodeFixture,
                         ::testing::Values(Fixture{"jpeg_420.jpg", "photo", 1.5, 12},
                                           Fixture{"jpeg_444.jpg", "photo", 1.5, 12},
                                           Fixture{"jpeg_progressive.jpg", "photo", 1.5, 12},
                                           Fixture{"jpeg_grey.jpg", "photo_grey", 1.5, 12},
                                           Fixture{"jpeg_cmyk.jpg", "photo", 2.5, 16},
                                           Fixture{"jpeg_exif6.jpg", "photo", 1.5, 12}));

// HEIC and AVIF photos (lossy), a HEIC turned by its EXIF tag alone, an AVIF with alpha (the alpha
// plane is lossless, the colour is not: heif-enc converts it to YCbCr).
INSTANTIATE_TEST_SUITE_P(Heif, DecodeFixture,
                         ::testing::Values(Fixture{"heif_photo.heic", "photo", 1.5, 12},
                                           Fixture{"heif_photo.avif", "photo", 2.0, 16},
                                           Fixture{"heif_exif6.heic", "photo", 2.0, 16},
                                           Fixture{"heif_rgba.avif", "rgba", 8.0, 16}));

INSTANTIATE_TEST_SUITE_P(Gif, DecodeFixture,
                         ::testing::Values(Fixture{"gif_interlaced.gif", "pal16"}, Fixture{"gif_im.gif", "pal16"},
                                           Fixture{"gif_pil.gif", "pal16"}));

INSTANTIATE_TEST_SUITE_P(
    Bmp, DecodeFixture,
    ::testing::Values(Fixture{"bmp_1.bmp", "pal2"}, Fixture{"bmp_4.bmp", "pal16"}, Fixture{"bmp_8.bmp", "pal16"},
                      Fixture{"bmp_rle4.bmp", "bmp_rle4"}, Fixture{"bmp_rle8.bmp", "bmp_rle8"},
                      Fixture{"bmp_555.bmp", "bmp_555"}, Fixture{"bmp_565.bmp", "bmp_565"},
                      Fixture{"bmp_24.bmp", "rgb"}, Fixture{"bmp_24_topdown.bmp", "rgb"},
                      Fixture{"bmp_im24.bmp", "rgb"},
                      // The fourth byte of a plain 32-bit pixel is unused: the picture stays opaque.
                      Fixture{"bmp_32.bmp", "rgb"}, Fixture{"bmp_32_alpha.bmp", "rgba"},
                      Fixture{"bmp_os2.bmp", "pal16"}, Fixture{"bmp_os2_24.bmp", "rgb"}));

}  // namespace
}  // namespace ss
