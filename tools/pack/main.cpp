// screenshow-pack: the show author's tool. Builds a package from a manifest, shows what a package
// holds, unpacks its parts and renders a gallery of the transition effects.

#include "commands.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Printed unchanged to standard output whenever --help or -h appears anywhere among the arguments.
constexpr const char* kHelp = R"(Usage:
  screenshow-pack new DIR -o MANIFEST.json [FOLDER OPTIONS]
      Writes a manifest for the pictures, animated GIFs and videos in DIR and its sub-folders (in
      name order) with the music found there as melodies (see docs/authoring.md). Files that are
      none of these are skipped, each with a line on standard error.
        --title T          the show's title (default: the folder's name)
        --seconds S        display time of each item, 1 to 86400 (default 10)
        --effects LIST     transition effects, such as "1,5-8,115" (default: a calm selection)
        --music DIR        melodies from DIR too
        --sort name|date   item order: by file name, or by the date the photos were taken
        --max-size WxH     pictures larger than WxH are stored re-encoded to fit (JPEG, quality 90)
  screenshow-pack build MANIFEST.json|DIR -o OUT [--player PATH | --bare] [--strict] [FOLDER OPTIONS]
      Builds a show from a JSON manifest (see docs/manifest.md), or from a folder as new would
      describe it. The package is appended to a copy of the player: the "screenshow" program beside
      this tool, or PATH. --bare writes the package alone. Every picture is decoded once to warn,
      one line each, about items that will not play as expected; --strict makes warnings errors.
  screenshow-pack inspect FILE [--json]
      Describes the package at the end of FILE, readably or as JSON.
  screenshow-pack extract FILE WHAT -o OUT
      Writes one unpacked part of the package to OUT. WHAT is one of
        --item N | --mask N | --sound N | --melody N | --named NAME
        --section flash|preview|banner|exitbanner|logo|background
      A part that unpacks to fewer bytes than the package says is written as far as it goes,
      with a warning on standard error.
  screenshow-pack unpack FILE DIR
      Writes the package at the end of FILE as DIR/show.json and the files it names (DIR must be
      new or empty). build DIR/show.json makes the same package again, byte for byte.
  screenshow-pack gallery OUT_DIR [--size WxH] [--fps F] [--speed 1..10] [--effects LIST]
      Renders a clip of every transition effect, or of the effects in LIST ("1,2,115"), between
      two generated pictures: OUT_DIR/NNN-name/frame-00000.png … and OUT_DIR/index.html to browse
      them (see docs/gallery.md). Defaults: 320x240, 20 frames per second, speed 4.
  screenshow-pack install-saver FILE [--user | --prefix DIR]
      Installs the show in FILE as a screen saver of its own, named by its title: a copy of the
      show, a theme entry for mate-screensaver and xfce4-screensaver, and a line of
      xscreensaver's programs list. For all users under DIR/share (the share folder beside this
      tool's folder by default), printing the xscreensaver line for each user to add; with
      --user under $XDG_DATA_HOME, adding the line to ~/.xscreensaver. Installing a show of
      the same title again replaces it.
  screenshow-pack feeds FILE [--json]
      Fetches the show's news feeds and prints the merged item list in the order the news panel
      shows it, readably or as JSON. A feed that cannot be read is reported on standard error,
      one line each, and makes the exit status 1; the others are still printed.
  screenshow-pack updates FILE [--json]
      Fetches the update list the show in FILE names and prints the commands the player would
      take from it, without downloading the media they name; "refused" marks an add the player
      would not fetch. The JSON has the keys "url", "ok", "error" and "commands", each command
      the fields Command, FileName, Url, Caption, LabelPosition, FontColor, LabelX, LabelY,
      FontBg, Transparent, Antialiased, Shadow, FontName, Italic, Bold, FontSize, ImageSize and
      Position, in the list's order.
  screenshow-pack --help

Exit status 0 on success; 1 with a one-line reason on standard error otherwise.
)";

// Hands the remaining arguments to the handler named by the first argument. Only build and
// install-saver also get the tool's own path, which they use to find the player or the install
// folder. An empty argument list or an unknown command throws UsageError, which main reports with
// a pointer to --help.
void Dispatch(const std::vector<std::string>& args, const std::string& selfPath)
{
    if (args.empty())
        throw ss::UsageError("missing command");
    const std::string& command = args[0];
    // The handlers never see the command word, so their operands start at index 0; install-saver,
    // for example, reads its show file from Operands[0].
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "build")
        ss::RunBuild(rest, selfPath);
    else if (command == "new")
        ss::RunNew(rest);
    else if (command == "inspect")
        ss::RunInspect(rest);
    else if (command == "extract")
        ss::RunExtract(rest);
    else if (command == "unpack")
        ss::RunUnpack(rest);
    else if (command == "gallery")
        ss::RunGallery(rest);
    else if (command == "feeds")
        ss::RunFeeds(rest);
    else if (command == "updates")
        ss::RunUpdates(rest);
    else if (command == "install-saver")
        ss::RunInstallSaver(rest, selfPath);
    else
        throw ss::UsageError("unknown command \"" + command + "\"");
}

// Reasons may quote names and texts from the manifest; the report stays one line.
std::string OneLine(std::string text)
{
    // Carriage returns become spaces as well, so a text with Windows line ends stays on one line;
    // "a\r\nb" becomes "a  b", with two spaces.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[0] is left out of the arguments and passed to Dispatch separately as the tool's path.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help is checked before dispatch and wins wherever it appears, so "build x --help" prints the
    // help text and builds nothing.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        }
    }
    try {
        Dispatch(args, argc > 0 ? argv[0] : "");
        return 0;
    } catch (const ss::UsageError& e) {
        std::cerr << "screenshow-pack: " << OneLine(e.what()) << " (see --help)\n";
    } catch (const std::exception& e) {
        std::cerr << OneLine(e.what()) << "\n";
    }
    // Every caught failure ends here with exit status 1.
    return 1;
}
