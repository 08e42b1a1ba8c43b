#include "platform/export/export_runner.h"
#include "show_fixtures.h"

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

} // namespace
} // namespace ss
