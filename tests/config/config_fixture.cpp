/*
 * Builds what the panel tests share. PanelContents assembles a one-picture package in memory.
 * PanelStage creates a fresh scratch folder, opens a settings store inside it and deletes the
 * folder when it is destroyed. Write saves given contents as a package file in that folder.
 */
#include "config_fixture.h"

#include "common/test_pictures.h"

#include <cstdlib>
#include <stdexcept>

namespace ss::test {
namespace {

std::filesystem::path MakeFolder()
{
    // mkdtemp fills in the trailing XXXXXX in place, so the pattern string becomes the new
    // folder's path; on failure the stage is never built.
    std::string pattern = (std::filesystem::temp_directory_path() / "ss-config-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

PackageContents PanelContents()
{
    PackageContents c;
    c.Texts.SaverTitle = kPanelTitle;
    c.Texts.DefaultEffects = std::string("\x05\x73", 2);
    c.Header.Seconds = 5;
    c.Header.EffectSpeed = 4;
    c.Header.Loop = true;
    c.Header.AllowCustomPlaylist = true;
    c.Header.MediaUpdatesEnabled = true;
    c.Header.ExitMouseMove = c.Header.ExitMouseButton = c.Header.ExitKeyboard = c.Header.ExitESC = true;
    c.Texts.RssUrl = "http://news.example/feed";
    PackageContents::Item item;
    item.Record.Extension = ".BMP";
    item.Blob.Data = SolidBmp(16, 12, 0x3060C0);
    c.Items.push_back(item);
    for (int i = 0; i < 2; ++i) {
        PackageContents::Item melody;
        melody.Record.Extension = ".MID";
        melody.Blob.Data = "MThd";
        c.Melodies.push_back(melody);
    }
    c.NamedData.push_back({"o:clock:face", SolidBmp(4, 4, 0)});
    c.NamedData.push_back({"o:cld:bg", SolidBmp(4, 4, 0)});
    return c;
}

// Members are set in declaration order: Folder, then Diagnostics, then Store. So Store can use
// both Folder and the stream.
PanelStage::PanelStage() : Folder(MakeFolder()), Store(Folder / "settings", Diagnostics)
{}

PanelStage::~PanelStage()
{
    // The error_code overload reports failure here instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
}

std::string PanelStage::Write(const PackageContents& contents)
{
    const std::string path = File("show.ssp");
    WritePackage(contents, "", path);
    return path;
}

}  // namespace ss::test
