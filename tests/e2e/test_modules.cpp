// The player and its modules: the program links none of the libraries the modules bring, and an
// export whose media module is missing still writes its PNG frames, without sound, while a
// video file is a clear error.

#include "child_process.h"
#include "render/decode/picture_decoder.h"
#include "show_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace ss::e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kPlayer[] = SCREENSHOW_BIN_DIR "/screenshow";
constexpr char kExportModule[] = "screenshow-export-media.so";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The NEEDED entries of the program's dynamic section, one a line.
std::string NeededLibraries(const std::string& program)
{
    std::string needed;
    if (std::FILE* out = ::popen(("readelf -d '" + program + "'").c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, out))
            if (std::string_view(line).find("(NEEDED)") != std::string_view::npos)
                needed += line;
        ::pclose(out);
    }
    return needed;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(Modules, ThePlayerLinksNoneOfTheLibrariesItsModulesBring)
{
    if (::access(kPlayer, X_OK) != 0 || !OnPath("readelf"))
        GTEST_SKIP() << "screenshow is not built, or readelf is missing";
    const std::string needed = NeededLibraries(kPlayer);
    ASSERT_NE(needed.find("libQt6Core"), std::string::npos) << "readelf did not read the player:\n" << needed;
    for (const char* library : {"libavcodec", "libavformat", "libavutil", "libswscale", "libswresample",
                                "libfluidsynth", "libmpv", "libcurl"})
        EXPECT_EQ(needed.find(library), std::string::npos) << library << " is linked:\n" << needed;
}

// The player on its own in a scratch folder, with no lib/screenshow beside it.
class ExportWithoutModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::access(kPlayer, X_OK) != 0)
            GTEST_SKIP() << "screenshow is not built";
        if (fs::exists(fs::path(SCREENSHOW_INSTALLED_MODULES) / kExportModule))
            GTEST_SKIP() << "the installed export module would stand in";
        std::string pattern = (fs::temp_directory_path() / "ss-e2e-modules-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        fs::create_directory(scratch_ / "bin");
        std::error_code notSameDisk;
        fs::create_hard_link(kPlayer, scratch_ / "bin/screenshow", notSameDisk);
        if (notSameDisk)
            fs::copy_file(kPlayer, scratch_ / "bin/screenshow");

        // A clip and a melody the module would play, then a picture.
        PackageContents show = ColourShow(64, 48, {kBlue});
        PackageContents::Item clip;
        clip.Record.Extension = ".AVI";
        clip.Record.Duration = 1;
        clip.Blob.Data = "RIFF clip";
        show.Items.insert(show.Items.begin(), clip);
        PackageContents::Item melody;
        melody.Record.Extension = ".MP3";
        melody.Blob.Data = "ID3 melody";
        show.Melodies.push_back(melody);
        show.Header.Mute = false;
        ss::WritePackage(show, "", (scratch_ / "show.ssp").string());
    }

    void TearDown() override
    {
        std::error_code ignored;
        if (!scratch_.empty())
            fs::remove_all(scratch_, ignored);
    }

    // Exports 3 s at 5 frames a second to `out`; the exit status, and what it said in `err`.
    int Export(const std::string& out, std::string& err)
    {
        const fs::path log = scratch_ / "err.txt";
        const std::string command = "'" + (scratch_ / "bin/screenshow").string() + "' --export '" + out +
                                    "' --seconds 3 --fps 5 --size 64x48 --package '" +
                                    (scratch_ / "show.ssp").string() + "' --settings-dir '" +
                                    (scratch_ / "settings").string() + "' 2>'" + log.string() + "'";
        const int status = std::system(command.c_str());
        err = ReadAll(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static constexpr uint32_t kBlue = 0x2080E0;
    fs::path scratch_;
};

TEST_F(ExportWithoutModule, PngFramesAreWrittenSilentlyAndTheClipEndsAtOnce)
{
    const fs::path frames = scratch_ / "frames";
    std::string err;
    ASSERT_EQ(Export(frames.string(), err), 0) << err;
    EXPECT_EQ(Count(err, kExportModule), 1u) << "one warning naming the module:\n" << err;
    EXPECT_EQ(std::distance(fs::directory_iterator(frames), fs::directory_iterator()), 15);
    EXPECT_FALSE(fs::exists(frames / "audio.wav"));
    // The clip's item ends after its second as a broken clip's would, and the picture follows.
    const std::string png = ReadAll(frames / "frame-00014.png");
    DecodeResult last = DecodePicture({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, ".png");
    ASSERT_TRUE(last) << last.Error();
    EXPECT_EQ(last->Picture.Pixel(32, 24) & 0xFFFFFF, kBlue);
}

TEST_F(ExportWithoutModule, AVideoFileIsAClearErrorAndLeavesNoFile)
{
    const fs::path video = scratch_ / "show.mp4";
    std::string err;
    EXPECT_EQ(Export(video.string(), err), 2);
    EXPECT_NE(err.find("cannot write " + video.string() + " without the export's media module " + kExportModule),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(video));
    EXPECT_FALSE(fs::exists(video.string() + ".part"));
}

}  // namespace
}  // namespace ss::e2e
