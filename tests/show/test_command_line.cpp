#include "show/command_line.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

CommandLineResult Parse(std::vector<std::string> args, const char* env = nullptr, std::string exe = "/usr/bin/screenshow")
{
    return ParseCommandLine(exe, args, env);
}

TEST(RunMode, FirstArgumentDecides)
{
    const struct {
        const char* Arg;
        RunMode Mode;
    } cases[] = {
        {"/s", RunMode::Saver},        {"-S", RunMode::Saver},       {"/Saver", RunMode::Saver},
        {"xs", RunMode::Saver},        {"/p", RunMode::Preview},     {"/a", RunMode::PasswordChange},
        {"/c", RunMode::Config},       {"/c:1234", RunMode::Config}, {"/x", RunMode::Config},
        {"s", RunMode::Config},        {"", RunMode::Config},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideRunMode(c.Arg), c.Mode) << c.Arg;
    EXPECT_EQ(Parse({}).Options.Mode, RunMode::Config);
}

TEST(RunMode, PreviewKeepsItsParentAsGiven)
{
    EXPECT_EQ(Parse({"/p", "1234"}).Options.ParentWindow, "1234");
    EXPECT_EQ(Parse({"/p"}).Options.Mode, RunMode::Preview);
    EXPECT_EQ(Parse({"/p"}).Options.ParentWindow, "");
}

TEST(RunMode, ExeNameInAnyCaseIsAPresentationAndIgnoresTheLetter)
{
    for (const char* exe : {"/x/show.EXE", "/x/show.exe", "/x/Show.ExE"}) {
        const auto r = Parse({"/c"}, nullptr, exe);
        EXPECT_TRUE(r.Options.PresentationMode) << exe;
        EXPECT_EQ(r.Options.Mode, RunMode::Saver) << exe;
    }
    EXPECT_FALSE(Parse({"/s"}, nullptr, "/x/show.exe.bak").Options.PresentationMode);
    EXPECT_TRUE(Parse({"--presentation"}).Options.PresentationMode);
}

TEST(CommandLine, OwnOptionsAroundTheModeLetter)
{
    const auto r = Parse({"--package", "a.pkg", "/s", "--settings-dir", "/tmp/set"});
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.Options.Mode, RunMode::Saver);
    EXPECT_EQ(r.Options.PackagePath, "a.pkg");
    EXPECT_EQ(r.Options.SettingsDir, "/tmp/set");
}

TEST(CommandLine, XScreensaverWindow)
{
    auto r = Parse({"-window-id", "0x2a00007"});
    EXPECT_TRUE(r.Options.HostWindowGiven);
    EXPECT_EQ(r.Options.HostWindow, 0x2a00007u);
    EXPECT_EQ(r.Options.Mode, RunMode::Saver);
    EXPECT_EQ(Parse({"--window-id", "42"}).Options.HostWindow, 42u);
    r = Parse({}, "0x10");
    EXPECT_TRUE(r.Options.HostWindowGiven);
    EXPECT_EQ(r.Options.HostWindow, 16u);
    r = Parse({"-root"}, "0x10");
    EXPECT_TRUE(r.Options.Root);
    EXPECT_FALSE(r.Options.HostWindowGiven);
    EXPECT_FALSE(Parse({}, "garbage").Options.HostWindowGiven);
}

TEST(CommandLine, ExportOptions)
{
    const auto r = Parse({"--export", "out", "--seconds", "2.5", "--fps", "30", "--size", "640x360", "--monitors",
                          "2", "--seed", "7", "--effects", "1, 2,115", "--start", "2026-01-02T03:04:05"});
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
    EXPECT_EQ(*e.Effects, std::string("\x01\x02\x73"));
    EXPECT_TRUE(e.StartTime);
}

TEST(CommandLine, UsageErrors)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--export", "out"},
        {"--export", "out", "--seconds", "0"},
        {"--export", "out", "--seconds", "1", "--size", "0x10"},
        {"--export", "out", "--seconds", "1", "--monitors", "6"},
        {"--export", "out", "--seconds", "1", "--effects", "1,x"},
        {"--export", "out", "--seconds", "1", "--start", "2026-13-01T00:00"},
        {"--package"},
        {"-window-id", "nope"},
    };
    for (const auto& args : bad)
        EXPECT_NE(Parse(args).Error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

} // namespace
} // namespace ss
