// F2: the picture on screen becomes the desktop's wallpaper, as a BMP file in the wallpaper
// folder, stretched or centred as the show fits its pictures; whatever fails, the desktop keeps
// what it had and the show goes on.

#include "package/temp_names.h"
#include "render/decode/picture_decoder.h"
#include "show/components/wallpaper_setter.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ss {
namespace {

using namespace ss::test;
namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xE02020, kGreen = 0x20E020;

void Press(RunningShow& show, InputKind kind, int key)
{
    InputEvent e;
    e.Kind = kind;
    e.Key = key;
    show.Window->DeactivateScrSaver(e);
}

void PressF2(RunningShow& show)
{
    Press(show, InputKind::KeyDown, kKeyF2);
}

PackageContents WallpaperShow(const std::vector<ShowItem>& items, int sizeMode = 0)
{
    PackageContents c = DefaultContents(items);
    c.Header.WallpaperKeyEnabled = true;
    c.Header.SizeMode = sizeMode;
    return c;
}

std::function<void(FakePlatform&)> InFolder(const fs::path& dir)
{
    return [dir](FakePlatform& p) { p.WallpaperDir = dir; };
}

Bitmap32 Decode(const std::string& bytes, const char* extension)
{
    DecodeResult r = DecodePicture({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, extension);
    EXPECT_TRUE(r) << r.Error();
    return r ? std::move(r->Picture) : Bitmap32();
}

std::vector<std::string> FilesIn(const fs::path& dir)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Wallpaper, AJpegBecomesABmpOfItsOwnPixelsLaidOutAsTheShowFitsPictures)
{
    const struct {
        int SizeMode;
        WallpaperPlacement Placement;
    } cases[] = {
        {0, WallpaperPlacement::Centred}, {1, WallpaperPlacement::Stretched}, {2, WallpaperPlacement::Centred}};
    const Bitmap32 jpeg = Decode(JpegItem().Bytes, ".JPG");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SizeMode);
        const fs::path dir = fs::path(MakeTempDir()) / "data" / "screenshow";
        RunningShow show(WallpaperShow({JpegItem(), ColourItem(kRed)}, c.SizeMode), 1, false, InFolder(dir));
        ASSERT_EQ(show.S().CurrentItem, 0);
        PressF2(show);

        ASSERT_EQ(show.Platform.Wallpapers.size(), 1u);
        const auto& call = show.Platform.Wallpapers[0];
        EXPECT_EQ(call.Placement, c.Placement);
        EXPECT_EQ(call.File.parent_path(), dir);
        EXPECT_EQ(call.File.extension(), ".bmp");
        const Bitmap32 written = Decode(call.Bytes, ".bmp");
        ASSERT_EQ(written.Width(), jpeg.Width());
        ASSERT_EQ(written.Height(), jpeg.Height());
        for (int y : {0, jpeg.Height() / 2, jpeg.Height() - 1})
            for (int x : {0, jpeg.Width() / 2, jpeg.Width() - 1})
                EXPECT_EQ(written.Pixel(x, y) | 0xFF000000, jpeg.Pixel(x, y) | 0xFF000000) << x << "," << y;

        ASSERT_EQ(show.Platform.Notices.size(), 1u);
        EXPECT_EQ(show.Platform.Notices[0].X, 100);
        EXPECT_EQ(show.Platform.Notices[0].Y, 200);
        EXPECT_EQ(show.Platform.Notices[0].Text, kWallpaperNotice);
        EXPECT_FALSE(fs::exists(TempFilePath(kWallpaperTempName, ".JPG"))) << "the item's temporary copy stayed";
        EXPECT_FALSE(show.Window->Terminated());
    }
}

// The key press sets the wallpaper; with keyboard exit on, the key's release then ends the show.
TEST(Wallpaper, TheKeyPressSetsItAndTheReleaseEndsTheShow)
{
    const fs::path dir = MakeTempDir();
    RunningShow show(WallpaperShow({ColourItem(kRed), ColourItem(kGreen)}), 1, false, InFolder(dir));
    PressF2(show);
    EXPECT_EQ(show.Platform.Wallpapers.size(), 1u);
    EXPECT_FALSE(show.Window->Terminated());
    Press(show, InputKind::KeyUp, kKeyF2);
    EXPECT_TRUE(show.Window->Terminated());
}

TEST(Wallpaper, NothingHappensWithoutThePackagesLeaveAPictureOrADesktop)
{
    const fs::path dir = fs::path(MakeTempDir()) / "wallpaper";
    {
        PackageContents off = WallpaperShow({ColourItem(kRed), ColourItem(kGreen)});
        off.Header.WallpaperKeyEnabled = false;
        RunningShow show(off, 1, false, InFolder(dir));
        PressF2(show);
        EXPECT_TRUE(show.Platform.Wallpapers.empty()) << "the package does not allow it";
    }
    {
        RunningShow show(WallpaperShow({{".AVI", "movie"}, ColourItem(kRed)}), 1, false, InFolder(dir));
        ASSERT_EQ(show.S().CurrentItem, -1);
        PressF2(show);
        EXPECT_TRUE(show.Platform.Wallpapers.empty()) << "a movie is on screen";
    }
    {
        RunningShow show(WallpaperShow({ColourItem(kRed), ColourItem(kGreen)}));
        PressF2(show);
        EXPECT_TRUE(show.Platform.Notices.empty()) << "no desktop to set a wallpaper on";
    }
    EXPECT_FALSE(fs::exists(dir));
}

// Each wallpaper takes the name the desktop does not show, so the desktop sees a new file; the
// one it showed before goes.
TEST(Wallpaper, EachWallpaperTakesTheOtherNameAndTheOldFileGoes)
{
    const fs::path dir = MakeTempDir();
    RunningShow show(WallpaperShow({ColourItem(kRed), ColourItem(kGreen)}), 1, false, InFolder(dir));
    PressF2(show);
    show.Platform.Run(5600);  // green is on screen
    ASSERT_EQ(show.S().CurrentItem, 1);
    PressF2(show);

    ASSERT_EQ(show.Platform.Wallpapers.size(), 2u);
    const auto& first = show.Platform.Wallpapers[0];
    const auto& second = show.Platform.Wallpapers[1];
    EXPECT_NE(first.File, second.File);
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{second.File.filename().string()});
    EXPECT_EQ(Decode(first.Bytes, ".bmp").Pixel(5, 5) & 0xFFFFFF, kRed);
    EXPECT_EQ(Decode(second.Bytes, ".bmp").Pixel(5, 5) & 0xFFFFFF, kGreen);
}

// The desktop refuses (a setting silently dropped and read back, no desktop service), the folder
// cannot be written, or the picture is none: the file the desktop shows stays, nothing else is
// left, the reason goes to stderr and the show goes on.
TEST(Wallpaper, AFailureKeepsTheOldWallpaperAndTheShowGoesOn)
{
    const fs::path dir = MakeTempDir();
    RunningShow show(WallpaperShow({ColourItem(kRed), ColourItem(kGreen)}), 1, false, InFolder(dir));
    PressF2(show);
    ASSERT_EQ(show.Platform.Wallpapers.size(), 1u);
    const std::vector<std::string> before = FilesIn(dir);

    show.Platform.Refusal = "the desktop dropped the setting";
    PressF2(show);
    EXPECT_EQ(show.Platform.Wallpapers.size(), 2u);
    EXPECT_EQ(FilesIn(dir), before);
    ASSERT_FALSE(show.Platform.Reported.empty());
    EXPECT_NE(show.Platform.Reported.back().find("the desktop dropped the setting"), std::string::npos);

    // A folder that cannot be made: a file stands where it would go.
    std::ofstream(dir / "blocked") << "x";
    show.Platform.WallpaperDir = dir / "blocked" / "screenshow";
    show.Platform.Refusal.clear();
    PressF2(show);
    EXPECT_EQ(show.Platform.Wallpapers.size(), 2u);
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{before[0], "blocked"}));
    EXPECT_FALSE(show.Window->Terminated());
    show.Platform.Run(5600);
    EXPECT_EQ(show.S().CurrentItem, 1) << "the show stopped";
}

// A picture brought in by a media update is read from its own file.
TEST(Wallpaper, AnUpdatedItemComesFromItsOwnFile)
{
    const fs::path dir = MakeTempDir();
    RunningShow show(WallpaperShow({ColourItem(kRed), ColourItem(kGreen)}), 1, false, InFolder(dir));
    const fs::path external = fs::path(MakeTempDir()) / "update.bmp";
    std::ofstream(external, std::ios::binary) << ColourItem(0x3060A0).Bytes;
    show.S().Pkg.ExtraData[0].ExternalPath = external.string();
    PressF2(show);
    ASSERT_EQ(show.Platform.Wallpapers.size(), 1u);
    EXPECT_EQ(show.Platform.Wallpapers[0].Bytes, ColourItem(0x3060A0).Bytes) << "a BMP goes as it is";
    EXPECT_TRUE(fs::exists(external));
}

}  // namespace
}  // namespace ss
