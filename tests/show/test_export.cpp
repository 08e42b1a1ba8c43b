#include "platform/export/export_runner.h"
#include "platform/export/png_write_queue.h"
#include "show_fixtures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace ss {
namespace {

using namespace ss::test;

ExportOptions Options(const std::string& package, const std::string& out)
{
    ExportOptions o;
    o.PackagePath = package;
    o.Dir = out;
    o.Seconds = 7;
    o.Fps = 4;
    o.Width = 96;
    o.Height = 64;
    o.Monitors = 2;
    o.Seed = 3;
    o.SettingsDir = MakeTempDir();
    return o;
}

TEST(Export, WritesDeterministicFramesForEveryMonitor)
{
    PackageContents c = DefaultContents({JpegItem(), BrokenItem(), GifAnimItem(), PngItem()});
    c.Header.MotionDrift = c.Header.MotionRotate = true;
    c.Header.DisplayOrder = 1;
    const std::string package = WriteShowPackage(c, MakeTempDir());
    const std::string a = MakeTempDir(), b = MakeTempDir();
    std::ostringstream err;
    ASSERT_EQ(RunExport(Options(package, a), err), 0) << err.str();
    ASSERT_EQ(RunExport(Options(package, b), err), 0) << err.str();

    for (const std::string sub : {"", "/m1"}) {
        int frames = 0;
        for (const auto& entry : std::filesystem::directory_iterator(a + sub)) {
            if (!entry.is_regular_file())
                continue;
            ++frames;
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(ReadTestFileAbsolute(entry.path().string()), ReadTestFileAbsolute(b + sub + "/" + name)) << name;
        }
        EXPECT_EQ(frames, 28) << sub;
    }
    // The show moves: the first and the last frame differ.
    EXPECT_NE(ReadTestFileAbsolute(a + "/frame-00000.png"), ReadTestFileAbsolute(a + "/frame-00027.png"));
}

TEST(Export, UnreadablePackageFailsWithTheFixedMessage)
{
    std::ostringstream err;
    EXPECT_EQ(RunExport(Options(MakeTempDir() + "/none.pkg", MakeTempDir()), err), 1);
    EXPECT_NE(err.str().find("The screen saver can not run"), std::string::npos);
}

// Frames compressed side by side still land in their own files, each one the picture it was
// given when it was added, however the show reuses its frame afterwards.
TEST(PngWriteQueue, WritesEachFrameAsItWasWhenAdded)
{
    const std::string dir = MakeTempDir();
    PngWriteQueue queue(3);
    Bitmap32 frame(40, 30);
    std::string error;
    for (int k = 0; k < 12; ++k) {
        frame.Clear(0xFF000000u | uint32_t(k * 20) << 16 | uint32_t(255 - k * 20));
        ASSERT_TRUE(queue.Add(frame, dir + "/" + std::to_string(k) + ".png", error)) << error;
    }
    ASSERT_TRUE(queue.Finish(error)) << error;
    for (int k = 0; k < 12; ++k) {
        const QImage image(QString::fromStdString(dir + "/" + std::to_string(k) + ".png"));
        ASSERT_EQ(image.size(), QSize(40, 30)) << k;
        EXPECT_EQ(image.pixel(39, 29), 0xFF000000u | uint32_t(k * 20) << 16 | uint32_t(255 - k * 20)) << k;
    }
}

// The files are written in order: a frame that cannot be written ends the export there, with
// every frame before it on disk and none after it.
TEST(PngWriteQueue, StopsAtTheFirstFrameThatCannotBeWritten)
{
    const std::string dir = MakeTempDir();
    PngWriteQueue queue(2);
    const Bitmap32 frame(8, 8);
    std::string error;
    bool accepted = true;
    for (int k = 0; k < 10 && accepted; ++k) {
        const std::string path = k == 4 ? dir + "/missing/4.png" : dir + "/" + std::to_string(k) + ".png";
        accepted = queue.Add(frame, path, error);
    }
    if (accepted) {
        EXPECT_FALSE(queue.Finish(error));
    }
    EXPECT_EQ(error, "cannot create " + dir + "/missing/4.png");
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(std::filesystem::exists(dir + "/" + std::to_string(k) + ".png"), k < 4) << k;
}

}  // namespace
}  // namespace ss
