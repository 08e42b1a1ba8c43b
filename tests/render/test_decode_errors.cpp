// Broken, truncated and oversized files end in a clear failure or a partial picture, and the
// decoder is chosen by extension.

#include "render/decode/decode_generic.h"
#include "render/decode/decode_limits.h"
#include "render/decode/picture_decoder.h"
#include "render/picture_fixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace ss {
namespace {

std::string Extension(const std::string& file)
{
    return file.substr(file.rfind('.'));
}

void PutBe32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

TEST(DecodeErrors, TruncatedFilesFailOrKeepWhatWasRead)
{
    // Cut at many points: headers, colour tables, pixel data. No crash, no hang (ASan build), and
    // a success is a picture of the full size.
    for (const char* file :
         {"png_rgb.png", "png_interlaced.png", "jpeg_420.jpg", "jpeg_progressive.jpg", "gif_anim.gif",
          "gif_interlaced.gif", "bmp_8.bmp", "bmp_rle4.bmp", "bmp_24.bmp", "heif_photo.heic", "heif_rgba.avif"}) {
        const std::vector<uint8_t> whole = test::ReadPictureFile(file);
        const DecodeResult complete = DecodePicture(whole, Extension(file));
        ASSERT_TRUE(complete) << file;
        for (size_t length = 0; length < whole.size(); length += 1 + length / 8) {
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
            const DecodeResult result = DecodePicture(cut, Extension(file));
            if (result) {
                EXPECT_EQ(result->Picture.Width(), complete->Picture.Width()) << file << " cut at " << length;
                EXPECT_EQ(result->Picture.Height(), complete->Picture.Height()) << file << " cut at " << length;
            } else {
                EXPECT_FALSE(result.Error().empty()) << file << " cut at " << length;
            }
        }
    }
}

TEST(DecodeErrors, PartialResultsWhereTheFormatAllowsThem)
{
    // The last frame of the animation is cut: the frames before it remain.
    std::vector<uint8_t> gif = test::ReadPictureFile("gif_anim.gif");
    gif.resize(gif.size() - 12);
    const DecodeResult animation = DecodePicture(gif, ".GIF");
    ASSERT_TRUE(animation) << animation.Error();
    EXPECT_EQ(animation->Animation->FrameCount(), 3);

    // Uncompressed BMP data cut short fails; a JPEG cut in half still gives a picture.
    std::vector<uint8_t> bmp = test::ReadPictureFile("bmp_24.bmp");
    bmp.resize(bmp.size() - 2);  // the last row has one byte of padding; this cuts a pixel
    EXPECT_FALSE(DecodePicture(bmp, ".BMP"));
    std::vector<uint8_t> jpeg = test::ReadPictureFile("jpeg_444.jpg");
    jpeg.resize(jpeg.size() / 2);
    EXPECT_TRUE(DecodePicture(jpeg, ".JPG"));
}

TEST(DecodeErrors, CorruptBytesNeverCrash)
{
    // Flip bytes all through each file; the result may be anything but a crash.
    for (const char* file : {"png_rgba.png", "jpeg_420.jpg", "gif_anim.gif", "bmp_rle8.bmp", "bmp_565.bmp",
                             "heif_photo.heic", "heif_rgba.avif"}) {
        const std::vector<uint8_t> whole = test::ReadPictureFile(file);
        for (size_t at = 0; at < whole.size(); at += 3) {
            std::vector<uint8_t> broken = whole;
            broken[at] ^= 0xA5;
            const DecodeResult result = DecodePicture(broken, Extension(file));
            EXPECT_TRUE(result || !result.Error().empty());
        }
    }
}

// Headers declaring 50000 x 50000 (2.5 gigapixels) must be refused before any pixel buffer
// exists: under ASan an attempt to allocate 10 GB would abort the test.
TEST(DecodeErrors, PixelLimitRefusesHugeHeaders)
{
    std::vector<uint8_t> png = test::ReadPictureFile("png_rgb.png");
    PutBe32(png, 16, 50000);  // IHDR width and height, then its CRC
    PutBe32(png, 20, 50000);
    PutBe32(png, 29, uint32_t(crc32(0, png.data() + 12, 17)));

    std::vector<uint8_t> bmp = test::ReadPictureFile("bmp_24.bmp");
    for (size_t at : {18, 22}) {
        bmp[at] = 0x50, bmp[at + 1] = 0xC3, bmp[at + 2] = 0, bmp[at + 3] = 0;  // 50000
    }

    std::vector<uint8_t> gif = test::ReadPictureFile("gif_anim.gif");
    gif[6] = gif[8] = 0x50, gif[7] = gif[9] = 0xC3;  // logical screen

    std::vector<uint8_t> jpeg = test::ReadPictureFile("jpeg_444.jpg");
    for (size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {  // SOF0: height, width
            jpeg[at + 5] = jpeg[at + 7] = 0xC3, jpeg[at + 6] = jpeg[at + 8] = 0x50;
            break;
        }

    // HEIF: the size the primary picture declares in its "ispe" property.
    std::vector<uint8_t> heic = test::ReadPictureFile("heif_photo.heic");
    for (size_t at = 0; at + 16 < heic.size(); ++at)
        if (std::memcmp(&heic[at], "ispe", 4) == 0) {
            PutBe32(heic, at + 8, 50000);
            PutBe32(heic, at + 12, 50000);
        }

    for (auto [bytes, extension] :
         {std::pair{&png, ".png"}, {&bmp, ".bmp"}, {&gif, ".gif"}, {&jpeg, ".jpg"}, {&heic, ".heic"}}) {
        const DecodeResult result = DecodePicture(*bytes, extension);
        EXPECT_FALSE(result) << extension;
        EXPECT_NE(result.Error().find("limit"), std::string::npos) << extension << ": " << result.Error();
    }
}

TEST(DecodeErrors, DecoderChosenByExtensionAnyCase)
{
    const std::pair<const char*, PictureFormat> cases[] = {
        {".gif", PictureFormat::Gif},   {".Png", PictureFormat::Png},   {".JPG", PictureFormat::Jpeg},
        {".jpeg", PictureFormat::Jpeg}, {".bmp", PictureFormat::Bmp},   {".JPE", PictureFormat::Other},
        {".heic", PictureFormat::Heif}, {".HEIF", PictureFormat::Heif}, {".Avif", PictureFormat::Heif},
        {".hif", PictureFormat::Heif},  {".tif", PictureFormat::Other}, {"", PictureFormat::Other},
        {"GIF", PictureFormat::Other},
    };
    for (auto [extension, format] : cases)
        EXPECT_EQ(FormatFromExtension(extension), format) << extension;

    // The extension decides, not the content: a PNG named .BMP is not a bitmap.
    EXPECT_FALSE(DecodePicture(test::ReadPictureFile("png_rgb.png"), ".BMP"));
}

class FakeLoader final : public GenericPictureLoader {
public:
    DecodeResult Load(std::span<const uint8_t> bytes, std::string_view extension) override
    {
        seen = std::string(extension) + ":" + std::to_string(bytes.size());
        DecodedPicture picture;
        picture.Picture.SetSize(2, 3);
        return DecodeResult::Ok(std::move(picture));
    }
    std::string seen;
};

TEST(DecodeErrors, OtherExtensionsGoToTheGenericLoader)
{
    const std::vector<uint8_t> bytes(7, 0);
    EXPECT_FALSE(DecodePicture(bytes, ".TIF")) << "no loader registered";

    FakeLoader loader;
    SetGenericPictureLoader(&loader);
    const DecodeResult result = DecodePicture(bytes, ".TIF");
    SetGenericPictureLoader(nullptr);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Picture.Height(), 3);
    EXPECT_EQ(loader.seen, ".TIF:7");
}

}  // namespace
}  // namespace ss
