// Pictures without a decoder of our own reach Qt's image plugins through the generic loader.

#include "platform/qt_image_loader.h"
#include "render/decode/picture_decoder.h"
#include "render/picture_fixtures.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace ss {
namespace {

class QtImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { SetGenericPictureLoader(&loader_); }
    void TearDown() override { SetGenericPictureLoader(nullptr); }
    QtImageLoader loader_;
};

TEST_F(QtImageLoaderTest, DecodesOtherFormatsToTheReference)
{
    for (const char* file : {"generic.tif", "generic.webp", "generic.ico"}) {
        const std::string name = file;
        const DecodeResult result = DecodePicture(test::ReadPictureFile(name), name.substr(name.rfind('.')));
        ASSERT_TRUE(result) << file << ": " << result.Error();
        const test::PixelDifference d = test::Compare(result->Picture, test::LoadPam("rgb.pam"));
        EXPECT_TRUE(d.SameSize) << file;
        EXPECT_EQ(d.Max, 0) << file;
    }
}

// Qt's plugins must not be loaded first by a worker (it corrupts the heap at exit): a worker gets
// pictures only once the thread that made the loader has prepared it.
TEST_F(QtImageLoaderTest, AWorkerDecodesOnlyAfterTheLoaderWasPrepared)
{
    const std::vector<uint8_t> tiff = test::ReadPictureFile("generic.tif");
    auto onWorker = [&] {
        DecodeResult result = DecodeResult::Fail("not run");
        std::thread([&] { result = DecodePicture(tiff, ".TIF"); }).join();
        return result;
    };
    const DecodeResult early = onWorker();
    EXPECT_FALSE(early);
    EXPECT_NE(early.Error().find("not loaded"), std::string::npos) << early.Error();
    PrepareWorkerDecoding(".TIF");
    const DecodeResult prepared = onWorker();
    EXPECT_TRUE(prepared) << prepared.Error();
}

TEST_F(QtImageLoaderTest, GarbageFailsWithAReason)
{
    const std::vector<uint8_t> garbage(200, 0x5A);
    const DecodeResult result = DecodePicture(garbage, ".TIF");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.Error().empty());
}

}  // namespace
}  // namespace ss
