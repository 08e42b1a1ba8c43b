// screenshow: plays the show appended to this program (or given as FILE or with --package) as a screen
// saver or presentation, opens the panel of its settings (/C, or no argument), or renders it
// offline to PNG frames with --export.

#include "app/config_runner.h"
#include "app/show_runner.h"
#include "core/debug_log.h"
#include "platform/export/allocator_tuning.h"
#include "platform/export/export_runner.h"
#include "platform/qt/display_check.h"
#include "show/command_line.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ss::CommandLineResult parsed = ss::ParseCommandLine(argv[0], args, std::getenv("XSCREENSAVER_WINDOW"));
    // Before anything looks for a display: these answer on any terminal.
    if (parsed.Help) {
        std::cout << ss::UsageText();
        return 0;
    }
    if (parsed.Version) {
        std::cout << "screenshow " SCREENSHOW_VERSION "\n";
        return 0;
    }
    if (!parsed.Error.empty()) {
        std::cerr << "screenshow: " << parsed.Error << "\n\n" << ss::UsageText();
        return 2;
    }
    const ss::LaunchOptions& options = parsed.Options;
    const char* debug = std::getenv("SCREENSHOW_DEBUG");
    if (options.Verbose || (debug && std::string(debug) == "1"))
        ss::EnableDebugLog();
    if (options.Export)
        return ss::RunExport(*options.Export, std::cerr);

    ss::TuneAllocatorForLargePictures();

    const ss::DisplayProbe display = ss::ProbeDisplay();
    if (!display.MissingReason.empty()) {
        std::cerr << "screenshow: " << display.MissingReason << "; use --export to render without one\n";
        return 1;
    }
    if (options.Mode == ss::RunMode::Config)
        return ss::RunConfigPanel(argc, argv, options);
    return ss::RunShow(argc, argv, options, display.DefaultScreen);
}
