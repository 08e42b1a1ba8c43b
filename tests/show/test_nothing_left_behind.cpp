// Whatever ends a show, its private temporary folder goes with it.

#include "platform/export/export_runner.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace ss {
namespace {

using namespace ss::test;
namespace fs = std::filesystem;

// Points $XDG_RUNTIME_DIR at a fresh private folder, where the show makes its temporary folder,
// for the life of the object.
class RuntimeFolder {
public:
    RuntimeFolder() : path_(MakeTempDir())
    {
        ::chmod(path_.c_str(), 0700);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            old_ = old;
        ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~RuntimeFolder()
    {
        if (old_)
            ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    bool Empty() const { return fs::is_empty(path_); }

private:
    std::string path_;
    std::optional<std::string> old_;
};

TEST(NothingLeftBehind, APackageRefusedForItsBackgroundPicture)
{
    RuntimeFolder runtime;
    PackageContents c = DefaultContents({ColourItem(0xE02020)});
    c.Background = "this is no picture";
    c.BackgroundExtension = ".BMP";
    FakePlatform platform;
    LaunchOptions o;
    o.Mode = RunMode::Saver;
    o.PackagePath = WriteShowPackage(c, MakeTempDir());
    Show show(platform.Services(), o);
    show.FormCreate();
    ASSERT_TRUE(show.Terminated());
    EXPECT_EQ(show.ExitCode(), 1);
    EXPECT_EQ(platform.Errors.size(), 1u);  // the box was answered, and still nothing stays
    EXPECT_TRUE(runtime.Empty());
}

TEST(NothingLeftBehind, AnExportThatCannotWriteItsFrames)
{
    RuntimeFolder runtime;
    ExportOptions o;
    o.PackagePath = WriteShowPackage(DefaultContents({ColourItem(0xE02020), ColourItem(0x2020E0)}), MakeTempDir());
    o.Dir = MakeTempDir();
    fs::create_directory(o.Dir + "/frame-00002.png");  // where the third frame belongs
    o.Seconds = 2;
    o.Fps = 2;
    o.Width = 64;
    o.Height = 48;
    o.SettingsDir = MakeTempDir();
    std::ostringstream err;
    EXPECT_EQ(RunExport(o, err), 2);
    EXPECT_NE(err.str().find("frame-00002.png"), std::string::npos) << err.str();
    EXPECT_TRUE(runtime.Empty());
}

}  // namespace
}  // namespace ss
