// The private temporary folder and the fixed temporary names.

#include "package/temp_folder.h"
#include "package/temp_names.h"
#include "package_fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ss {
namespace {

using test::ScratchDir;
using test::WriteAll;

// Points TMPDIR and XDG_RUNTIME_DIR at test folders and restores them afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    // Saves both variables before changing them so the destructor can restore them. It removes any
    // folder made earlier so that TempFolder makes a fresh one under the scratch TMPDIR, and
    // unsets XDG_RUNTIME_DIR so that TMPDIR decides.
    TempFolderTest() : oldTmp_(Get("TMPDIR")), oldRuntime_(Get("XDG_RUNTIME_DIR"))
    {
        RemoveTempFolder();
        ::setenv("TMPDIR", tmp.Path().c_str(), 1);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~TempFolderTest() override
    {
        RemoveTempFolder();
        Restore("TMPDIR", oldTmp_);
        Restore("XDG_RUNTIME_DIR", oldRuntime_);
    }

    // Private means a real directory owned by the effective user with mode exactly 0700. lstat is
    // used so that a symlink does not count.
    static bool IsPrivate(const std::string& path)
    {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
               (st.st_mode & 0777) == 0700;
    }
    // Drops the trailing '/' and then everything from the last '/', e.g. "/a/b/ss1/" gives "/a/b".
    static std::string Parent(std::string folder)
    {
        folder.pop_back();
        return folder.substr(0, folder.rfind('/'));
    }

    ScratchDir tmp;

private:
    static std::optional<std::string> Get(const char* name)
    {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    // Sets the variable back, or unsets it when it was not set before.
    static void Restore(const char* name, const std::optional<std::string>& v)
    {
        v ? ::setenv(name, v->c_str(), 1) : ::unsetenv(name);
    }
    std::optional<std::string> oldTmp_, oldRuntime_;
};

TEST_F(TempFolderTest, PrivateFolderMadeOnceAndRemovedWithItsFiles)
{
    const std::string folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(Parent(folder), tmp.Path());
    EXPECT_TRUE(IsPrivate(folder));
    // A second call returns the same folder rather than making another.
    EXPECT_EQ(TempFolder(), folder);

    WriteAll(TempFilePath(kItemTempName, ".JPG"), "x");
    EXPECT_TRUE(std::filesystem::exists(folder + "SSIMG.JPG"));
    RemoveTempFolder();
    EXPECT_FALSE(std::filesystem::exists(folder));

    // After removal, the next call makes a new folder under a different name.
    const std::string next = TempFolder();
    EXPECT_NE(next, folder);
    EXPECT_TRUE(IsPrivate(next));
}

TEST_F(TempFolderTest, RuntimeFolderIsUsedOnlyWhenPrivate)
{
    ScratchDir runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);

    ::chmod(runtime.Path().c_str(), 0755);  // open to others: refused
    // With mode 0755 the runtime folder is refused and TempFolder falls back to TMPDIR.
    EXPECT_EQ(Parent(TempFolder()), tmp.Path());
    RemoveTempFolder();

    ::chmod(runtime.Path().c_str(), 0700);
    EXPECT_EQ(Parent(TempFolder()), runtime.Path());
    RemoveTempFolder();

    // A link to a private folder is not the folder itself.
    std::filesystem::create_symlink(runtime.Path(), tmp.File("link"));
    ::setenv("XDG_RUNTIME_DIR", tmp.File("link").c_str(), 1);
    // A symbolic link to the private folder is refused, and so is a relative path further down;
    // both fall back to TMPDIR.
    EXPECT_EQ(Parent(TempFolder()), tmp.Path());
    RemoveTempFolder();

    ::setenv("XDG_RUNTIME_DIR", "relative/run", 1);
    EXPECT_EQ(Parent(TempFolder()), tmp.Path());
}

TEST_F(TempFolderTest, FixedNamesStayInsideTheFolder)
{
    struct Case {
        std::string_view Name, Extension, Expected;
    };
    // Only the results are fixed here: the fixed name plus a filtered extension that never leaves
    // the folder. For example, "/../x" becomes "x", "../../.." becomes ".", and the preview and
    // banner names with an empty extension still end in .BMP.
    const std::vector<Case> cases = {
        {kItemTempName, ".JPG", "SSIMG.JPG"},
        {kItemTempName, ".jp/g", "SSIMG.jpg"},
        {kItemTempName, "/../x", "SSIMGx"},
        {kItemTempName, "../../..", "SSIMG."},
        {kMelodyTempName, std::string_view(".M\0P3", 5), "SSSND.MP3"},
        {kItemSoundTempName, ".WAV", "SSSnd.WAV"},
        {kExitBannerTempName, ".P\xC3\xA9NG", "SSEB.PNG"},
        {kWallpaperTempName, ".BMP", "SSWIMG.BMP"},
        {kPreviewTempName, "", "SSIMG.BMP"},
        {kBannerTempName, "", "SSIMGkk.BMP"},
    };
    const std::string folder = TempFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Extension));
        EXPECT_EQ(TempFilePath(c.Name, c.Extension), folder + std::string(c.Expected));
    }
}

TEST_F(TempFolderTest, SystemTempFolderEndsWithASeparator)
{
    // SystemTempFolder is TMPDIR with '/' appended. When TMPDIR names a folder that does not
    // exist, it gives "/tmp/".
    EXPECT_EQ(SystemTempFolder(), tmp.Path() + "/");
    ::setenv("TMPDIR", tmp.File("missing").c_str(), 1);
    EXPECT_EQ(SystemTempFolder(), "/tmp/");
}

}  // namespace
}  // namespace ss
