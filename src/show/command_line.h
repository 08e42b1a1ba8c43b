#pragma once
// How the program was started: the run mode from the first argument (or the ".EXE" name of a
// presentation), a show file given on its own, and this player's own options.
//
//   screenshow [FILE | /S | /P HANDLE | /C | /A HANDLE] [--package FILE] [--presentation]
//              [--settings-dir DIR] [-root] [-window-id ID | --window-id ID]
//   screenshow --export DIR|FILE.mp4 --seconds S [--fps F] [--size WxH] [--monitors N] [--seed N]
//              [--start YYYY-MM-DDTHH:MM:SS] [--effects "1,2,115"] [--package FILE] ...
//   screenshow --help | -h | --version
//
// The xscreensaver options (-root, -window-id, $XSCREENSAVER_WINDOW) run the saver inside that
// one window. Options may come before or after the mode letter; the mode letter is the first
// argument that is not one of our options. UsageText() lists every option; command_line.cpp
// says exactly which words are mode letters, files and usage errors.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

enum class RunMode { Config, Saver, Preview, PasswordChange };

// Upper-cases the argument, drops its first character and looks at the next one only.
RunMode DecideRunMode(std::string_view firstArgument);

// The presentation is chosen by the executable's file name ending in ".EXE" in any case.
bool IsPresentationName(std::string_view executablePath);

// The largest export: one monitor of 8K either way up, and four such monitors in all, which
// keeps the export's frame buffers within a few gigabytes.
inline constexpr int kMaxExportLongSide = 7680;
inline constexpr int kMaxExportShortSide = 4320;
inline constexpr int64_t kMaxExportPixels = int64_t(4) * kMaxExportLongSide * kMaxExportShortSide;

struct ExportOptions {
    std::string Dir;
    // --export FILE.mp4|.webm|.mkv: one video file with the show's sound instead of PNG frames in Dir.
    std::string VideoPath;
    double Seconds = 0;
    double Fps = 25;
    int Width = 1920;
    int Height = 1080;
    int Monitors = 1;
    uint64_t Seed = 1;
    // Seconds since the epoch of the local start time; absent: now.
    std::optional<int64_t> StartTime;
    // Replaces the show's effect selection (one byte per effect number) when given.
    std::optional<std::string> Effects;
    std::string PackagePath;
    std::string SettingsDir;  // empty: the user's settings folder
};

struct LaunchOptions {
    RunMode Mode = RunMode::Config;
    bool PresentationMode = false;
    std::string PackagePath;   // the file carrying the package; empty: the executable itself
    std::string SettingsDir;   // empty: the user's settings folder
    std::string ParentWindow;  // second argument of /P and /A, as given
    // xscreensaver: draw into this window (0 with Root: the root window); no windows of our own.
    bool HostWindowGiven = false;
    bool Root = false;
    uint64_t HostWindow = 0;
    bool Verbose = false;  // diagnostics to stderr
    // The random numbers' seed (the export's, or a test's); absent: a fresh one each run.
    std::optional<uint64_t> Seed;
    std::optional<ExportOptions> Export;
};

// The file that carries the show's package.
std::string PackagePathOf(const LaunchOptions& options);

struct CommandLineResult {
    LaunchOptions Options;
    std::string Error;     // non-empty: a usage error, to be printed with the usage before exiting with 2
    bool Help = false;     // --help: print UsageText() and exit
    bool Version = false;  // --version: print the version and exit
};

// `args` excludes the program name; `windowEnv` is $XSCREENSAVER_WINDOW or null. A show file
// given on its own is looked up on disk: a missing one is a usage error.
CommandLineResult ParseCommandLine(std::string_view executablePath, const std::vector<std::string>& args,
                                   const char* windowEnv);

// The text --help prints, ending in a newline.
std::string UsageText();

}  // namespace ss
