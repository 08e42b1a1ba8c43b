/*
 * Checks how the words of a command line become a CommandLineResult: the mode letter, the
 * executable's name, the host window taken from arguments or the environment, export options, a
 * show file given alone, help and version, and the usage error each broken rule gives. Every case
 * goes through Parse, so cases differ only in their words, the environment value and sometimes the
 * executable path. An empty Error means the words were accepted. The fixture makes a real show
 * file in a fresh temp folder, because a lone word is accepted only when such a file exists.
 */
#include "show/command_line.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ss {
namespace {

// env stands for the environment value that lends a window id; nullptr means none is set, as in
// most cases here.
CommandLineResult Parse(std::vector<std::string> args, const char* env = nullptr,
                        std::string exe = "/usr/bin/screenshow")
{
    return ParseCommandLine(exe, args, env);
}

TEST(RunMode, FirstArgumentDecides)
{
    // Each case pairs a first word with the mode DecideRunMode must give. The character after the
    // first decides, in either case: /Saver and xs both count as s. A lone s or an empty word has
    // no second character and falls back to Config, as does any letter other than s, p or a.
    const struct {
        const char* Arg;
        RunMode Mode;
    } cases[] = {
        {"/s", RunMode::Saver},  {"-S", RunMode::Saver},       {"/Saver", RunMode::Saver},
        {"xs", RunMode::Saver},  {"/p", RunMode::Preview},     {"/a", RunMode::PasswordChange},
        {"/c", RunMode::Config}, {"/c:1234", RunMode::Config}, {"/x", RunMode::Config},
        {"s", RunMode::Config},  {"", RunMode::Config},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideRunMode(c.Arg), c.Mode) << c.Arg;
    // With no words at all the mode is Config.
    EXPECT_EQ(Parse({}).Options.Mode, RunMode::Config);
}

TEST(RunMode, PreviewKeepsItsParentAsGiven)
{
    // The word after /p is kept as the string given, not converted to a number. Without it
    // ParentWindow stays empty, but the mode is still Preview.
    EXPECT_EQ(Parse({"/p", "1234"}).Options.ParentWindow, "1234");
    EXPECT_EQ(Parse({"/p"}).Options.Mode, RunMode::Preview);
    EXPECT_EQ(Parse({"/p"}).Options.ParentWindow, "");
}

TEST(RunMode, ExeNameInAnyCaseIsAPresentationAndIgnoresTheLetter)
{
    // The executable's extension is compared without regard to case. Such a name forces
    // PresentationMode and Saver even though /c asks for Config.
    for (const char* exe : {"/x/show.EXE", "/x/show.exe", "/x/Show.ExE"}) {
        const auto r = Parse({"/c"}, nullptr, exe);
        EXPECT_TRUE(r.Options.PresentationMode) << exe;
        EXPECT_EQ(r.Options.Mode, RunMode::Saver) << exe;
    }
    // Only a name that ends in that extension counts; a trailing .bak keeps the normal mode.
    EXPECT_FALSE(Parse({"/s"}, nullptr, "/x/show.exe.bak").Options.PresentationMode);
    EXPECT_TRUE(Parse({"--presentation"}).Options.PresentationMode);
}

TEST(CommandLine, OwnOptionsAroundTheModeLetter)
{
    // Own options may stand before and after the mode letter. Their values are taken as values,
    // never as the mode letter.
    const auto r = Parse({"--package", "a.pkg", "/s", "--settings-dir", "/tmp/set"});
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.Options.Mode, RunMode::Saver);
    EXPECT_EQ(r.Options.PackagePath, "a.pkg");
    EXPECT_EQ(r.Options.SettingsDir, "/tmp/set");
}

TEST(CommandLine, XScreensaverWindow)
{
    // Both the single- and double-dash spellings set HostWindow. 0x2a00007 is read as hexadecimal
    // and 42 as decimal, and a host window alone gives Saver.
    auto r = Parse({"-window-id", "0x2a00007"});
    EXPECT_TRUE(r.Options.HostWindowGiven);
    EXPECT_EQ(r.Options.HostWindow, 0x2a00007u);
    EXPECT_EQ(r.Options.Mode, RunMode::Saver);
    EXPECT_EQ(Parse({"--window-id", "42"}).Options.HostWindow, 42u);
    // The environment value alone also gives a host window: 0x10 reads as 16.
    r = Parse({}, "0x10");
    EXPECT_TRUE(r.Options.HostWindowGiven);
    EXPECT_EQ(r.Options.HostWindow, 16u);
    // xscreensaver runs "screenshow -root ..." with the window it lends in the environment; its
    // settings dialog adds --window-id for the preview. The lent window wins.
    r = Parse({"-root"}, "0x10");
    EXPECT_TRUE(r.Options.Root);
    EXPECT_TRUE(r.Options.HostWindowGiven);
    EXPECT_EQ(r.Options.HostWindow, 16u);
    // When both are present, the argument's 0x20 (32) is taken over the environment's 16.
    r = Parse({"-root", "--window-id", "0x20"}, "0x10");
    EXPECT_EQ(r.Options.HostWindow, 32u);
    // -root without any window id leaves HostWindowGiven false, and an environment value that is
    // not a number is ignored rather than reported as an error.
    EXPECT_FALSE(Parse({"-root"}).Options.HostWindowGiven);
    EXPECT_FALSE(Parse({}, "garbage").Options.HostWindowGiven);
}

TEST(CommandLine, ExportOptions)
{
    const auto r = Parse({"--export", "out", "--seconds", "2.5", "--fps", "30", "--size", "640x360", "--monitors", "2",
                          "--seed", "7", "--effects", "1, 2,115", "--start", "2026-01-02T03:04:05"});
    ASSERT_EQ(r.Error, "");
    ASSERT_TRUE(r.Options.Export);
    const ExportOptions& e = *r.Options.Export;
    EXPECT_EQ(e.Dir, "out");
    EXPECT_DOUBLE_EQ(e.Seconds, 2.5);
    EXPECT_DOUBLE_EQ(e.Fps, 30);
    EXPECT_EQ(e.Width, 640);
    EXPECT_EQ(e.Height, 360);
    EXPECT_EQ(e.Monitors, 2);
    EXPECT_EQ(e.Seed, 7u);
    // The effects list is split at commas with spaces allowed, and each number becomes one
    // character: "1, 2,115" gives the characters with codes 1, 2 and 115 (0x73).
    EXPECT_EQ(*e.Effects, std::string("\x01\x02\x73"));
    EXPECT_TRUE(e.StartTime);
    // A plain name such as out is a frame folder, so VideoPath stays empty.
    EXPECT_EQ(e.VideoPath, "");

    // A video file name, in any case, is a video; a folder of that name stays a folder.
    for (const char* name : {"show.mp4", "Show.WebM", "a/b.mkv"}) {
        const auto v = Parse({"--export", name, "--seconds", "1"});
        ASSERT_EQ(v.Error, "") << name;
        EXPECT_EQ(v.Options.Export->VideoPath, name);
        EXPECT_EQ(v.Options.Export->Dir, "");
    }
    // An existing folder keeps its .mp4 name as a frame folder, so the choice looks at the file
    // system and not only at the name.
    const std::string folder = test::MakeTempDir() + "/frames.mp4";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(Parse({"--export", folder, "--seconds", "1"}).Options.Export->Dir, folder);
    // A video name together with two monitors is refused, and the message mentions one monitor.
    EXPECT_NE(Parse({"--export", "show.mp4", "--seconds", "1", "--monitors", "2"}).Error.find("one monitor"),
              std::string::npos);
}

// Joins the words with single spaces, so a failing case prints its command line.
std::string Joined(const std::vector<std::string>& args)
{
    std::string text;
    for (const auto& a : args)
        text += (text.empty() ? "" : " ") + a;
    return text;
}

TEST(CommandLine, UsageErrors)
{
    // Each line must be refused: export without --seconds, a zero duration, a zero width, six
    // monitors, a non-numeric effect, month 13, --package without its value, a window id that is
    // not a number, misspelt or wrongly cased options, and export-only options without --export.
    const std::vector<std::vector<std::string>> bad = {
        {"--export", "out"},
        {"--export", "out", "--seconds", "0"},
        {"--export", "out", "--seconds", "1", "--size", "0x10"},
        {"--export", "out", "--seconds", "1", "--monitors", "6"},
        {"--export", "out", "--seconds", "1", "--effects", "1,x"},
        {"--export", "out", "--seconds", "1", "--start", "2026-13-01T00:00"},
        {"--package"},
        {"-window-id", "nope"},
        // Misspelt options used to be taken for the mode letter or ignored.
        {"--pakage", "x.show", "/s"},
        {"/s", "-presentation"},
        {"/s", "--Presentation"},
        // Export options have no meaning for a live show.
        {"/s", "--fps", "30"},
        {"--size", "640x360"},
    };
    for (const auto& args : bad)
        EXPECT_NE(Parse(args).Error, "") << Joined(args);
}

// Each word alone: a mode letter gives its mode, anything else listed is a usage error.
TEST(CommandLine, WordsThatAreModeLettersOrUnknownOptions)
{
    // The table fixes where mode letters end and errors begin. /xyz is a Config letter, yet -xyz
    // is an error. -Saver and -preview are mode words, yet -presentation and -package are errors.
    // -H is Config while -Root is refused.
    const struct {
        const char* Word;
        std::optional<RunMode> Mode;  // absent: a usage error
    } cases[] = {
        {"/s", RunMode::Saver},
        {"/S", RunMode::Saver},
        {"-s", RunMode::Saver},
        {"-S", RunMode::Saver},
        {"/scr", RunMode::Saver},
        {"-scr", RunMode::Saver},
        {"-Saver", RunMode::Saver},
        {"/p", RunMode::Preview},
        {"-P", RunMode::Preview},
        {"-preview", RunMode::Preview},
        {"/a", RunMode::PasswordChange},
        {"-a", RunMode::PasswordChange},
        {"/c", RunMode::Config},
        {"/c:1234", RunMode::Config},
        {"-c:1234", RunMode::Config},
        {"/x", RunMode::Config},
        {"/xyz", RunMode::Config},
        {"-x", RunMode::Config},
        {"-H", RunMode::Config},
        {"/", RunMode::Config},
        {"-", RunMode::Config},
        {"--pakage", std::nullopt},
        {"--", std::nullopt},
        {"--ROOT", std::nullopt},
        {"-presentation", std::nullopt},
        {"-package", std::nullopt},
        {"-settings-dir", std::nullopt},
        {"-size", std::nullopt},
        {"-seconds", std::nullopt},
        {"-version", std::nullopt},
        {"-help", std::nullopt},
        {"-xyz", std::nullopt},
        {"-Root", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto r = Parse({c.Word});
        if (c.Mode) {
            EXPECT_EQ(r.Error, "") << c.Word;
            EXPECT_EQ(r.Options.Mode, *c.Mode) << c.Word;
        } else {
            EXPECT_NE(r.Error, "") << c.Word;
        }
    }
    // The error for -presentation points to the double-dash spelling.
    EXPECT_NE(Parse({"-presentation"}).Error.find("--presentation"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionWhereverTheyStand)
{
    // Help wins over a mode letter and over a later misspelt option that would otherwise be an
    // error; Error stays empty.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"/s", "--help"}, {"--help", "--pakage"}}) {
        const auto r = Parse(args);
        EXPECT_TRUE(r.Help) << Joined(args);
        EXPECT_EQ(r.Error, "") << Joined(args);
    }
    EXPECT_TRUE(Parse({"--version"}).Version);
    EXPECT_FALSE(Parse({"/s"}).Help);
    EXPECT_FALSE(Parse({"/s"}).Version);
    // An option's value is never an option.
    const auto r = Parse({"--package", "--help"});
    EXPECT_FALSE(r.Help);
    EXPECT_EQ(r.Options.PackagePath, "--help");
}

TEST(CommandLine, UsageFitsEightyColumnsAndNamesEveryOption)
{
    // Every line of UsageText must fit in 80 columns, and every option spelling, with its value
    // name, must appear in it.
    std::istringstream usage(UsageText());
    std::string line;
    while (std::getline(usage, line))
        EXPECT_LE(line.size(), 80u) << line;
    for (const char* option :
         {"--package FILE", "--settings-dir DIR", "--presentation", "-root, --root", "-window-id ID, --window-id ID",
          "-h, --help", "--version", "--export DIR", "--seconds S", "--fps F", "--size WxH", "--monitors N", "--seed N",
          "--start", "--effects LIST"})
        EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

class CommandLineShowFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = test::MakeTempDir();
        // The space in the name checks that a path with a space passes as one word.
        file_ = dir_ + "/my show.show";
        std::ofstream(file_) << "package";
    }

    std::string dir_;
    std::string file_;
};

TEST_F(CommandLineShowFile, AloneItPlaysAsTheSaver)
{
    // Both an absolute and a relative path are accepted, and PackagePath keeps the form that was
    // given.
    const std::string relative = std::filesystem::relative(file_).string();
    for (const std::string& path : {file_, relative}) {
        const auto r = Parse({path});
        ASSERT_EQ(r.Error, "") << path;
        EXPECT_EQ(r.Options.Mode, RunMode::Saver) << path;
        EXPECT_EQ(r.Options.PackagePath, path);
        EXPECT_FALSE(r.Options.PresentationMode);
    }
    auto r = Parse({"--presentation", "--settings-dir", dir_, file_});
    ASSERT_EQ(r.Error, "");
    EXPECT_TRUE(r.Options.PresentationMode);
    EXPECT_EQ(r.Options.PackagePath, file_);
    // With --export, the lone file becomes the export's PackagePath.
    r = Parse({"--export", dir_ + "/out", "--seconds", "1", file_});
    ASSERT_EQ(r.Error, "");
    EXPECT_EQ(r.Options.Export->PackagePath, file_);
}

TEST_F(CommandLineShowFile, AfterAModeLetterAWordIsTheWindowNotAFile)
{
    // After /p the next word is the parent window, even when it names an existing show file.
    const auto r = Parse({"/p", file_});
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.Options.Mode, RunMode::Preview);
    EXPECT_EQ(r.Options.ParentWindow, file_);
    EXPECT_EQ(r.Options.PackagePath, "");
}

TEST_F(CommandLineShowFile, UsageErrors)
{
    // Refused: a missing file given absolute or relative, a folder, a file followed by a mode
    // letter, two files, and a file besides --package.
    const std::vector<std::vector<std::string>> bad = {
        {dir_ + "/missing.show"}, {"missing.show"}, {dir_}, {file_, "/s"}, {file_, file_}, {"--package", file_, file_},
    };
    for (const auto& args : bad)
        EXPECT_NE(Parse(args).Error, "") << Joined(args);
}

TEST(CommandLine, ExportSizeLimits)
{
    // 7680x4320 and its transpose pass, and one pixel more either way fails. With that size four
    // monitors pass and five fail, while 3840x2160 passes with five.
    const struct {
        const char* Size;
        const char* Monitors;
        bool Valid;
    } cases[] = {
        {"7680x4320", "1", true},  {"4320x7680", "1", true},    {"7681x4320", "1", false},   {"7680x4321", "1", false},
        {"4321x7680", "1", false}, {"16384x16384", "1", false}, {"16000x16000", "1", false}, {"7680x4320", "4", true},
        {"7680x4320", "5", false}, {"3840x2160", "5", true},
    };
    for (const auto& c : cases) {
        const auto r = Parse({"--export", "out", "--seconds", "1", "--size", c.Size, "--monitors", c.Monitors});
        EXPECT_EQ(r.Error.empty(), c.Valid) << c.Size << " x" << c.Monitors << ": " << r.Error;
    }
}

}  // namespace
}  // namespace ss
