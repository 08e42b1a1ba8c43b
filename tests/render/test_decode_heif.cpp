// Phone photos: HEIF files keep their turn as a rotation property and repeat it in the EXIF tag.
// The picture must come out upright, turned once. The file is made here with libheif's encoder.

#include "render/decode/decode_exif.h"
#include "render/decode/decode_heif.h"
#include "render/decode/picture_decoder.h"

#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <memory>
#include <stdexcept>

namespace ss {
namespace {

constexpr int kStoredWidth = 48;  // as the sensor saw it: portrait
constexpr int kStoredHeight = 64;

// Left half red, right half blue in the stored picture.
uint32_t StoredColour(int x)
{
    return x < kStoredWidth / 2 ? 0xFF0000 : 0x0000FF;
}

// TIFF data with one IFD entry: the orientation tag.
std::vector<uint8_t> ExifWithOrientation(int orientation)
{
    return {'I',  'I',  42, 0, 8, 0, 0, 0,                                              // header, IFD at 8
            1,    0,                                                                    // one entry
            0x12, 0x01, 3,  0, 1, 0, 0, 0, uint8_t(orientation), 0, 0, 0, 0, 0, 0, 0};  // no next IFD
}

// A HEIC as phones write it: rotated 90 degrees clockwise by an "irot" property and by EXIF 6.
std::vector<uint8_t> PhoneHeic()
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    heif_image_handle* handle = nullptr;
    heif_encoding_options* options = heif_encoding_options_alloc();
    std::vector<uint8_t> file;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok &&
        heif_image_create(kStoredWidth, kStoredHeight, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code ==
            heif_error_Ok &&
        heif_image_add_plane(image, heif_channel_interleaved, kStoredWidth, kStoredHeight, 8).code == heif_error_Ok) {
        int stride = 0;
        uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < kStoredHeight; ++y)
            for (int x = 0; x < kStoredWidth; ++x) {
                const uint32_t c = StoredColour(x);
                uint8_t* p = pixels + y * stride + x * 3;
                p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c);
            }
        heif_encoder_set_lossy_quality(encoder, 95);
        options->image_orientation = heif_orientation_rotate_90_cw;
        const std::vector<uint8_t> exif = ExifWithOrientation(6);
        if (heif_context_encode_image(context, image, encoder, options, &handle).code == heif_error_Ok &&
            heif_context_add_exif_metadata(context, handle, exif.data(), int(exif.size())).code == heif_error_Ok) {
            heif_writer writer{};
            writer.writer_api_version = 1;
            writer.write = [](heif_context*, const void* data, size_t size, void* out) {
                auto* bytes = static_cast<std::vector<uint8_t>*>(out);
                bytes->insert(bytes->end(), static_cast<const uint8_t*>(data),
                              static_cast<const uint8_t*>(data) + size);
                return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
            };
            heif_context_write(context, &writer, &file);
        }
    }
    heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_encoding_options_free(options);
    heif_context_free(context);
    if (file.empty())
        throw std::runtime_error("libheif could not make the test file");
    return file;
}

bool Near(uint32_t actual, uint32_t expected)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

TEST(DecodeHeif, APhonePhotoTurnedByPropertyAndExifIsTurnedOnce)
{
    const std::vector<uint8_t> heic = PhoneHeic();
    EXPECT_EQ(ExifOrientation(HeifExif(heic)), 6);

    const DecodeResult result = DecodePicture(heic, ".HEIC");
    ASSERT_TRUE(result) << result.Error();
    const Bitmap32& upright = result->Picture;
    ASSERT_EQ(upright.Width(), kStoredHeight);
    ASSERT_EQ(upright.Height(), kStoredWidth);
    // Turned clockwise once, the stored left (red) half is on top; twice it would be on the right.
    EXPECT_TRUE(Near(upright.Pixel(upright.Width() / 2, 4), 0xFF0000)) << std::hex << upright.Pixel(32, 4);
    EXPECT_TRUE(Near(upright.Pixel(upright.Width() / 2, upright.Height() - 5), 0x0000FF));
    EXPECT_EQ(upright.Pixel(0, 0) >> 24, 0xFFu);
}

TEST(DecodeHeif, NoExifGivesNoData)
{
    const std::vector<uint8_t> garbage(100, 'x');
    EXPECT_TRUE(HeifExif(garbage).empty());
    EXPECT_FALSE(DecodePicture(garbage, ".heic"));
}

}  // namespace
}  // namespace ss
