/*
 * Sets up what the package tests share. ScratchDir gives each test a new temporary folder and
 * deletes it, contents and all, when it goes out of scope. ReadAll and WriteAll move whole files
 * as byte strings, and Noise makes repeatable byte strings. SampleContents fills a PackageContents
 * with many header fields, every text slot, each picture section and each record list. Tests write
 * such contents into a ScratchDir file, then read it back or damage its bytes.
 */
#pragma once
// Shared helpers of the package tests: a scratch folder, whole-file I/O and a package that uses every
// section, record kind and blob kind.

#include "package/package_writer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ss::test {

class ScratchDir {
public:
    ScratchDir()
    {
        // mkdtemp replaces the trailing XXXXXX inside the buffer, so on success pattern already
        // holds the path of the folder it made. A null result throws from inside the conditional
        // expression before path_ is ever set.
        std::string pattern = (std::filesystem::temp_directory_path() / "ss-package-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : throw std::runtime_error("mkdtemp failed");
    }
    ~ScratchDir()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that two objects never remove the same folder.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    // Joins with a slash, so name may include subfolders that need not exist.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A file that cannot be opened reads as an empty string, because inserting from an unopened buffer
// copies nothing.
inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::string& path, const std::string& bytes)
{
    // Truncates any earlier content. Write errors are not reported.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// Deterministic bytes that do not compress to nothing.
inline std::string Noise(size_t n, uint32_t seed)
{
    std::string s(n, '\0');
    for (auto& c : s) {
        // One linear congruential step. The unsigned arithmetic wraps modulo 2^32, and only the
        // top byte is kept because the low bits of such a generator repeat with short periods.
        // Different seeds give different sequences.
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return s;
}

inline PackageContents SampleContents()
{
    PackageContents c;
    PackageHeader& h = c.Header;
    h.Seconds = 7;
    h.DisplayOrder = 2;
    h.BackgroundColour1 = 0x00112233;
    h.BackgroundColour2 = 0x00445566;
    h.BackgroundStyle = 5;
    h.BackgroundPictureMode = 3;
    // Each chained assignment on these four lines sets every flag it names to true.
    h.DesktopBackground = h.RandomStyle = h.Loop = h.ShuffleMelody = h.FirstItemIntro = true;
    h.AllowCustomPlaylist = h.ExitMouseMove = h.ExitESC = h.WallpaperKeyEnabled = h.HideSoundTab = true;
    h.HideFeaturesTab = h.MotionRotate = h.AllowPresentation = h.RssShadow = h.RssBold = true;
    h.KeepFrameAsBackground = h.HideCalendar = h.DisableAutoupdate = true;
    h.SizeMode = 6;
    h.EffectSpeed = 9;
    h.LogoPosition = 4;
    h.LogoOffsetX = -12;
    h.LogoOffsetY = 34;
    h.RssOrder = 1;
    h.RssTransparentBack = 1;
    h.RssPosition = 5;
    h.RssMargin = 20;
    h.RssFontColour = 0x00ABCDEF;
    h.RssFontName = "DejaVu Sans";
    h.RssFontSize = 14;

    // Gives each text slot its own value, so a slot read back from another slot's place is caught.
    // Captions is then emptied.
    for (int slot = 0; slot < TSCVarSizeInfo::kSlotCount; ++slot)
        c.Texts.Slot(slot) = "text " + std::to_string(slot);
    c.Texts.Captions = "";  // an empty string among the others

    c.FlashCode = Noise(300, 1);
    c.Preview = "BM" + Noise(500, 2);
    c.Banner = "BM" + Noise(400, 3);
    c.ExitBanner = std::string(5000, 'e');
    c.ExitBannerExtension = ".PNG";
    c.Logo = std::string(3000, 'l');
    c.LogoExtension = ".GIF";
    c.Background = Noise(2000, 4);
    c.BackgroundExtension = ".JPG";

    PackageContents::Item stored;
    stored.Record.Extension = ".JPG";
    stored.Record.caption = "Sunset";
    stored.Record.fontname = "Verdana";
    stored.Record.fontsize = 18;
    stored.Record.Duration = 12;
    stored.Record.MaskIndex = 1;
    stored.Record.SoundIndex = 0;
    stored.Record.ItemFlags = 5;
    stored.Record.ItemEffects = std::string("\x01\x02\x03", 3);
    stored.Record.ItemEffectSpeed = 4;
    // Blob is initialised as data then flag. The three items cover a blob with the flag off, one
    // with it on and one with no blob at all.
    stored.Blob = {Noise(70000, 5), false};
    PackageContents::Item packed;
    packed.Record.Extension = ".swf";
    packed.Record.labelposition = 6;
    packed.Record.Duration = -2;
    packed.Blob = {std::string(90000, 'p'), true};
    PackageContents::Item empty;  // no package data, like an item from a media update
    empty.Record.Extension = ".WMV";
    c.Items = {stored, packed, empty};

    // Each designated initialiser sets one record field; all other fields keep their defaults.
    c.Masks = {{{.MaskFormat = 0}, {Noise(100, 6), false}}, {{.MaskFormat = 1}, {std::string(800, 'm'), true}}};
    c.Sounds = {{{.Extension = ".WAV"}, {Noise(300, 7), false}},
                {{.Extension = ".MID"}, {std::string(900, 's'), true}}};
    PackageContents::Item melody1, melody2;
    melody1.Record.Extension = ".MP3";
    melody1.Blob = {Noise(4000, 8), false};
    melody2.Record.Extension = ".MID";
    melody2.Blob = {std::string(6000, 'n'), true};
    c.Melodies = {melody1, melody2};

    // The values include a four-byte binary block and an empty value.
    c.NamedData = {{"o:clock:face", "PNGDATA"}, {"o:clock:size", std::string("\x2a\x00\x00\x00", 4)}, {"o:cld:bg", ""}};
    return c;
}

}  // namespace ss::test
