// JPEG decoding at a reduced DCT scale chosen from the target size.

#include "render/decode/decode_limits.h"
#include "render/decode/picture_decoder.h"
#include "render/picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace ss {
namespace {

// A plain grey JPEG; a plain picture compresses to little, so even 100 megapixels make a small file.
std::vector<uint8_t> PlainGreyJpeg(int width, int height, uint8_t grey)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width), grey);
    JSAMPROW rows[] = {row.data()};
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

TEST(DecodeJpeg, ScaleIsTheSmallestThatCoversTheTarget)
{
    const std::vector<uint8_t> bytes = test::ReadPictureFile("jpeg_big.jpg");  // 320 x 240
    struct Case {
        int targetWidth, targetHeight, width, height;
    };
    const Case cases[] = {
        {0, 0, 320, 240},        // no target: natural size
        {40, 30, 40, 30},        // exactly 1/8
        {41, 30, 80, 60},        // one pixel more needs 2/8
        {100, 100, 160, 120},    // the height decides: 3/8 gives only 90
        {300, 10, 320, 240},     // 7/8 gives 280
        {1000, 1000, 320, 240},  // never enlarged
    };
    for (const Case& c : cases) {
        const DecodeResult result = DecodePicture(bytes, ".JPG", {c.targetWidth, c.targetHeight});
        ASSERT_TRUE(result) << result.Error();
        EXPECT_EQ(result->Picture.Width(), c.width) << c.targetWidth << " x " << c.targetHeight;
        EXPECT_EQ(result->Picture.Height(), c.height) << c.targetWidth << " x " << c.targetHeight;
    }
}

TEST(DecodeJpeg, TargetOfATurnedPictureIsInDisplayOrientation)
{
    // Stored 48 x 64, shown 64 x 48 after its EXIF orientation.
    const DecodeResult result = DecodePicture(test::ReadPictureFile("jpeg_exif6.jpg"), ".jpg", {16, 12});
    ASSERT_TRUE(result) << result.Error();
    EXPECT_EQ(result->Picture.Width(), 16);
    EXPECT_EQ(result->Picture.Height(), 12);
}

TEST(DecodeJpeg, ScaledDecodeLooksLikeFullDecodeScaled)
{
    const std::vector<uint8_t> bytes = test::ReadPictureFile("jpeg_big.jpg");
    const DecodeResult full = DecodePicture(bytes, ".jpg");
    ASSERT_TRUE(full);
    for (int scale : {2, 4, 8}) {
        const int w = 320 / scale, h = 240 / scale;
        const DecodeResult scaled = DecodePicture(bytes, ".jpg", {w, h});
        ASSERT_TRUE(scaled);
        Bitmap32 reference(w, h);
        Bitmap32 source = full->Picture;
        source.Filter = StretchFilter::Linear;
        source.DrawTo(reference, reference.BoundsRect());
        const test::PixelDifference d = test::Compare(scaled->Picture, reference);
        ASSERT_TRUE(d.SameSize) << scale;
        EXPECT_LT(d.Mean, 3.0) << "1/" << scale;
    }
}

// The pixel limit is on what the decoder allocates: a photo just over it shows when it is decoded
// scaled down for the screen, and is refused only where it would be decoded at full size.
TEST(DecodeJpeg, PixelLimitAppliesToTheScaledSize)
{
    const int width = 10001, height = 10000;
    ASSERT_FALSE(FitsPixelLimit(width, height));
    const std::vector<uint8_t> bytes = PlainGreyJpeg(width, height, 0x80);
    struct Case {
        int targetWidth, targetHeight, width, height;
    };
    const Case cases[] = {
        {1920, 1080, 2501, 2500},  // 2/8
        {0, 0, 0, 0},              // natural size: refused
        {8752, 100, 0, 0},         // only 8/8 covers it: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.targetWidth) + " x " + std::to_string(c.targetHeight));
        const DecodeResult result = DecodePicture(bytes, ".jpg", {c.targetWidth, c.targetHeight});
        if (c.width == 0) {
            ASSERT_FALSE(result);
            EXPECT_NE(result.Error().find("limit"), std::string::npos) << result.Error();
            continue;
        }
        ASSERT_TRUE(result) << result.Error();
        EXPECT_EQ(result->Picture.Width(), c.width);
        EXPECT_EQ(result->Picture.Height(), c.height);
        EXPECT_EQ(result->Picture.Pixel(c.width - 1, c.height - 1), 0xFF808080u);
    }
}

// The show relies on this and does not force JPEG pictures opaque itself.
TEST(DecodeJpeg, EveryKindDecodesOpaque)
{
    for (const char* name :
         {"jpeg_420.jpg", "jpeg_444.jpg", "jpeg_cmyk.jpg", "jpeg_exif6.jpg", "jpeg_grey.jpg", "jpeg_progressive.jpg"})
        for (int target : {0, 20}) {
            const DecodeResult result = DecodePicture(test::ReadPictureFile(name), ".jpg", {target, target});
            ASSERT_TRUE(result) << name;
            const Bitmap32& p = result->Picture;
            for (int y = 0; y < p.Height(); ++y)
                for (int x = 0; x < p.Width(); ++x)
                    ASSERT_EQ(AlphaOf(p.Pixel(x, y)), 255u) << name << " at " << x << "," << y;
        }
}

}  // namespace
}  // namespace ss
