/*
 * Turns the program's arguments into launch options or a usage error, and builds the usage text
 * from the same option table. ReadOptions walks the words once and matches each against
 * OptionTable. A matching option's Read lambda fills a Reading; every other word is either
 * rejected as an unknown option by KindOf or kept for later. ParseCommandLine then settles export,
 * a show file, the host window, presentation and the mode letter, in that order, using the words
 * ReadOptions kept. Help and version stop the reading at once, so words after them are never
 * checked.
 */
#include "show/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <ctime>
#include <filesystem>

namespace ss {

namespace {

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

template <typename T>
bool ParseNumber(std::string_view text, T& out, int base = 10)
{
    // The 0x prefix is stripped only for base 16 and only when digits follow, because from_chars
    // does not accept it. "0x" alone stays and fails.
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    // The whole text must be used and must not be empty, so "12a" and "" fail. from_chars also
    // rejects a leading '+', and a '-' for unsigned types.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseDouble(std::string_view text, double& out)
{
    // from_chars can also yield inf and nan; the callers' range checks reject both.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// X window ids are written in hex ("0x2a00007") or decimal.
bool ParseWindowId(std::string_view text, uint64_t& out)
{
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseNumber(text, out, 16);
    return ParseNumber(text, out);
}

// "WIDTHxHEIGHT" of one monitor, either way up.
bool ParseSize(std::string_view text, int& w, int& h)
{
    // For example, "1080x1920" gives w 1080 and h 1920. The limits compare the longer and the
    // shorter side, so a portrait size passes exactly when its landscape form does.
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h) || w <= 0 || h <= 0)
        return false;
    return std::max(w, h) <= kMaxExportLongSide && std::min(w, h) <= kMaxExportShortSide;
}

// "YYYY-MM-DDTHH:MM[:SS]" in local time.
bool ParseLocalTime(std::string_view text, int64_t& out)
{
    std::tm tm{};
    int fields[6] = {0, 0, 0, 0, 0, 0};
    const char seps[] = {'-', '-', 'T', ':', ':'};
    size_t pos = 0;
    int count = 0;
    // Reads up to six digit runs. Each separator must be the expected one, except that a space may
    // stand in for the 'T'.
    for (; count < 6; ++count) {
        size_t end = pos;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (!ParseNumber(text.substr(pos, end - pos), fields[count]))
            return false;
        pos = end;
        if (pos == text.size())
            break;
        // After the seconds (count 5) nothing more may follow.
        if (count >= 5 || (text[pos] != seps[count] && !(count == 2 && text[pos] == ' ')))
            return false;
        ++pos;
    }
    // count is the index of the last field read, so 4 means the text ended after the minutes;
    // fewer fields fail, and missing seconds stay 0.
    if (count < 4)
        return false;
    tm.tm_year = fields[0] - 1900;
    tm.tm_mon = fields[1] - 1;
    tm.tm_mday = fields[2];
    tm.tm_hour = fields[3];
    tm.tm_min = fields[4];
    tm.tm_sec = fields[5];
    // -1 lets mktime decide whether daylight saving applies at that local time.
    tm.tm_isdst = -1;
    // tm_sec up to 60 allows a leap second.
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 60)
        return false;
    std::time_t t = std::mktime(&tm);
    // mktime returns -1 when the local time cannot be represented.
    if (t == std::time_t(-1))
        return false;
    out = int64_t(t);
    return true;
}

// A name ending in .mp4, .webm or .mkv, in any case, that is not a folder already there.
bool IsVideoFileName(std::string_view path)
{
    const std::string upper = Upper(path);
    const bool video = upper.ends_with(".MP4") || upper.ends_with(".WEBM") || upper.ends_with(".MKV");
    std::error_code ec;
    // An existing folder named like "clips.mkv" is taken as a frame folder instead. An error from
    // the status query counts as not a folder.
    return video && !std::filesystem::is_directory(std::filesystem::path(path), ec);
}

// "1,2,115": one selection byte per listed effect number.
bool ParseEffects(std::string_view text, std::string& out)
{
    // Spaces around each part are trimmed. An empty inner part, as in "1,,2", fails. A trailing
    // comma ends the loop and is accepted, and an empty text gives an empty selection.
    out.clear();
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        int n = 0;
        if (!ParseNumber(part, n) || n < 0 || n > 255)
            return false;
        // Each number from 0 to 255 becomes one byte of that value.
        out.push_back(char(uint8_t(n)));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return true;
}

// What the options fill in while the words are read.
struct Reading {
    LaunchOptions Launch;
    ExportOptions Export;
    // Set by --export, which makes ParseCommandLine run ExportError and skip the mode checks.
    bool Exporting = false;
    // --export requires --seconds, so whether it was given is kept apart from its value.
    bool SecondsGiven = false;
    bool Help = false;
    bool Version = false;
    // Named in the error when an export option appears without --export.
    std::string FirstExportOption;   // as written
    std::vector<std::string> Words;  // the words that are not options, in order
};

enum class OptionGroup { Run, Export };

// One row of the option table: the parser and the usage text both come from it.
struct Option {
    std::array<std::string_view, 2> Names;                   // the second may be empty
    std::string_view Value;                                  // the value's name in the usage; empty: takes no value
    bool (*Read)(Reading& reading, std::string_view value);  // false: the value is not valid
    std::string Needs;                                       // what a valid value is, for the usage error
    std::string Help;
    OptionGroup Group = OptionGroup::Run;
};

std::string SizeText(int w, int h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

std::string MaxExportText()
{
    // Integer division: the number of whole monitors of the largest allowed size that fit within
    // the pixel limit.
    const int64_t monitors = kMaxExportPixels / (int64_t(kMaxExportLongSide) * kMaxExportShortSide);
    return std::to_string(kMaxExportPixels) + " pixels (" + std::to_string(monitors) + " monitors of " +
           SizeText(kMaxExportLongSide, kMaxExportShortSide) + ")";
}

const std::vector<Option>& OptionTable()
{
    static const std::vector<Option> table = {
        {.Names = {"--package"},
         .Value = "FILE",
         .Read =
             [](Reading& r, std::string_view v) {
                 r.Launch.PackagePath = v;
                 return true;
             },
         .Needs = "a file",
         .Help = "play the package appended to FILE, or FILE as a bare package, instead of the one "
                 "appended to this program"},
        {.Names = {"--settings-dir"},
         .Value = "DIR",
         .Read =
             [](Reading& r, std::string_view v) {
                 r.Launch.SettingsDir = v;
                 return true;
             },
         .Needs = "a folder",
         .Help = "keep the per-user settings in DIR instead of $XDG_CONFIG_HOME/screenshow "
                 "(~/.config/screenshow)"},
        {.Names = {"--presentation"},
         .Read =
             [](Reading& r, std::string_view) {
                 r.Launch.PresentationMode = true;
                 return true;
             },
         .Help = "play as a presentation whatever the mode letter, as a player whose name ends in "
                 ".EXE does: a click shows the next item, a mouse move brings up the control panel, "
                 "only Esc ends it"},
        {.Names = {"-root", "--root"},
         .Read =
             [](Reading& r, std::string_view) {
                 r.Launch.Root = true;
                 return true;
             },
         .Help = "xscreensaver: play in the root window, unless --window-id or $XSCREENSAVER_WINDOW "
                 "names a window to play in"},
        {.Names = {"-window-id", "--window-id"},
         .Value = "ID",
         .Read =
             [](Reading& r, std::string_view v) {
                 // The flag takes the parse result, so a bad id leaves it false and the option
                 // fails.
                 r.Launch.HostWindowGiven = ParseWindowId(v, r.Launch.HostWindow);
                 return r.Launch.HostWindowGiven;
             },
         .Needs = "a window id (hex 0x... or decimal)",
         .Help = "xscreensaver: play inside window ID (hex 0x... or decimal), sized to it, until it "
                 "goes; $XSCREENSAVER_WINDOW does the same when this option is not given"},
        {.Names = {"--verbose"},
         .Read =
             [](Reading& r, std::string_view) {
                 r.Launch.Verbose = true;
                 return true;
             },
         .Help = "write the show's diagnostics to stderr (why an item was skipped, and the like); "
                 "SCREENSHOW_DEBUG=1 in the environment does the same"},
        {.Names = {"-h", "--help"},
         .Read =
             [](Reading& r, std::string_view) {
                 r.Help = true;
                 return true;
             },
         .Help = "print this text and exit"},
        {.Names = {"--version"},
         .Read =
             [](Reading& r, std::string_view) {
                 r.Version = true;
                 return true;
             },
         .Help = "print the version and exit"},

        {.Names = {"--export"},
         .Value = "DIR|FILE",
         .Read =
             [](Reading& r, std::string_view v) {
                 (IsVideoFileName(v) ? r.Export.VideoPath : r.Export.Dir) = v;
                 r.Exporting = true;
                 // An empty value fails the option. The ternary above sends a video name to
                 // VideoPath and any other name to Dir.
                 return !v.empty();
             },
         .Needs = "a folder or a video file name",
         .Help = "render the show on a virtual clock, needing --seconds but no display: to PNG frames "
                 "DIR/frame-00000.png... (monitor m >= 1 in DIR/m<m>/) and its sound to DIR/audio.wav, "
                 "or, for a FILE ending in .mp4, .webm or .mkv, to that video with its sound",
         .Group = OptionGroup::Export},
        {.Names = {"--seconds"},
         .Value = "S",
         .Read =
             [](Reading& r, std::string_view v) {
                 r.SecondsGiven = true;
                 // The range check also rejects the inf and nan that ParseDouble can return.
                 return ParseDouble(v, r.Export.Seconds) && r.Export.Seconds > 0 && r.Export.Seconds <= 86400;
             },
         .Needs = "a number of seconds above 0 and at most 86400",
         .Help = "the length of the show to render, above 0 and at most 86400",
         .Group = OptionGroup::Export},
        {.Names = {"--fps"},
         .Value = "F",
         .Read =
             [](Reading& r, std::string_view v) {
                 return ParseDouble(v, r.Export.Fps) && r.Export.Fps > 0 && r.Export.Fps <= 1000;
             },
         .Needs = "a frame rate above 0 and at most 1000",
         .Help = "frames a second, above 0 and at most 1000 (25)",
         .Group = OptionGroup::Export},
        {.Names = {"--size"},
         .Value = "WxH",
         .Read = [](Reading& r, std::string_view v) { return ParseSize(v, r.Export.Width, r.Export.Height); },
         .Needs = "WIDTHxHEIGHT of at most " + SizeText(kMaxExportLongSide, kMaxExportShortSide) + " either way up",
         .Help = "the pixels of each monitor, at most " + SizeText(kMaxExportLongSide, kMaxExportShortSide) +
                 " either way up (1920x1080)",
         .Group = OptionGroup::Export},
        {.Names = {"--monitors"},
         .Value = "N",
         .Read =
             [](Reading& r, std::string_view v) {
                 // The number is parsed into Monitors before the range check. A rejected count
                 // ends the parse with the usage error, so the stored value is never used.
                 return ParseNumber(v, r.Export.Monitors) && r.Export.Monitors >= 1 && r.Export.Monitors <= 5;
             },
         .Needs = "a count of 1 to 5",
         .Help = "the number of monitors, 1 to 5 (1); all of them together at most " + MaxExportText(),
         .Group = OptionGroup::Export},
        {.Names = {"--seed"},
         .Value = "N",
         .Read = [](Reading& r, std::string_view v) { return ParseNumber(v, r.Export.Seed); },
         .Needs = "a number",
         .Help = "the seed of the random numbers (1)",
         .Group = OptionGroup::Export},
        {.Names = {"--start"},
         .Value = "YYYY-MM-DDTHH:MM:SS",
         .Read =
             [](Reading& r, std::string_view v) {
                 int64_t t = 0;
                 if (!ParseLocalTime(v, t))
                     return false;
                 // StartTime is assigned only after a successful parse.
                 r.Export.StartTime = t;
                 return true;
             },
         .Needs = "a local time YYYY-MM-DDTHH:MM:SS",
         .Help = "the local time at which the show starts, seconds optional (now)",
         .Group = OptionGroup::Export},
        {.Names = {"--effects"},
         .Value = "LIST",
         .Read =
             [](Reading& r, std::string_view v) {
                 std::string selection;
                 if (!ParseEffects(v, selection))
                     return false;
                 // The selection is assigned only when every part parsed, so a bad list changes
                 // nothing.
                 r.Export.Effects = selection;
                 return true;
             },
         .Needs = "effect numbers separated by commas",
         .Help = "effect numbers separated by commas (\"1,2,115\"), replacing the show's own selection",
         .Group = OptionGroup::Export},
    };
    return table;
}

const Option* FindOption(std::string_view word)
{
    // An empty word would match an option's empty second name, so it is ruled out first.
    if (word.empty())
        return nullptr;
    for (const Option& option : OptionTable())
        if (std::find(option.Names.begin(), option.Names.end(), word) != option.Names.end())
            return &option;
    return nullptr;
}

enum class WordKind { ModeLetter, File, UnknownOption };

// A word that is none of the options' names is read by its first characters:
//   "--..."                        an unknown option ("--pakage", "--")
//   "/" and no further "/"         a mode letter: "/s", "/P", "/c:1234", "/scr", "/x", "/"
//   "-" and at most one more       a mode letter: "-s", "-P", "-x", "-" ("-h" is an option)
//   "-" then S, P, C or A, more    a mode letter ("-scr", "-c:1234", "-Saver"), unless it is an
//                                  option's name with one dash too few ("-presentation", "-size"):
//                                  an unknown option
//   "-" then anything else         an unknown option ("-foo", "-version")
//   anything else                  a file: "x.show", "./-odd.show", "/home/me/x.show"
// A word's kind never depends on what is on disk, so "/s" is never taken for a file.
WordKind KindOf(std::string_view word)
{
    if (word.starts_with("--"))
        return WordKind::UnknownOption;
    if (word.starts_with("/"))
        return word.find('/', 1) == std::string_view::npos ? WordKind::ModeLetter : WordKind::File;
    if (!word.starts_with("-"))
        return WordKind::File;
    // Covers "-" and "-x". "-h" never reaches here, because ReadOptions matches options before
    // calling KindOf.
    if (word.size() <= 2)
        return WordKind::ModeLetter;
    // For example, "-presentation" starts with the mode letter P, but "--presentation" is an
    // option, so the word is an unknown option. "-scr" has no "--scr" and is a mode letter.
    const bool modeLetter = std::string_view("SPCA").find(Upper(word.substr(1, 1))) != std::string_view::npos;
    if (modeLetter && !FindOption("-" + std::string(word)))
        return WordKind::ModeLetter;
    return WordKind::UnknownOption;
}

std::string UnknownOptionError(const std::string& word)
{
    std::string error = "unknown option " + word;
    // For example, "-size" gets the hint "(did you mean --size?)", because the hint prefixes the
    // word with one more dash.
    if (!word.starts_with("--") && FindOption("-" + word))
        error += " (did you mean -" + word + "?)";
    return error;
}

std::string NamesWithValue(const Option& option)
{
    std::string text;
    // Gives, for example, "-window-id ID, --window-id ID": the value name follows each name, and
    // an empty second name is skipped.
    for (std::string_view name : option.Names) {
        if (name.empty())
            continue;
        if (!text.empty())
            text += ", ";
        text += name;
        if (!option.Value.empty())
            text += " " + std::string(option.Value);
    }
    return text;
}

constexpr size_t kHelpColumn = 23;
constexpr size_t kLineWidth = 80;

// "  left               help wrapped at kLineWidth under the help column"; a left part too wide
// for its column gets a line of its own.
void AddUsageLine(std::string& out, std::string_view left, std::string_view help)
{
    std::string line = "  " + std::string(left);
    // The +1 keeps at least one space before the help column. "  --settings-dir DIR" is 20
    // characters and fits, while "  -window-id ID, --window-id ID" gets a line of its own.
    if (line.size() + 1 > kHelpColumn) {
        out += line + '\n';
        line.clear();
    }
    // After a line of its own, line is empty, and resize pads it with spaces up to the column.
    line.resize(kHelpColumn, ' ');
    bool lineEmpty = true;
    while (!help.empty()) {
        const size_t space = help.find(' ');
        const std::string_view word = help.substr(0, space);
        help.remove_prefix(space == std::string_view::npos ? help.size() : space + 1);
        // A word starts a new line only when the current line already holds a word. A word longer
        // than the free width therefore still goes out, running past kLineWidth.
        if (!lineEmpty && line.size() + 1 + word.size() > kLineWidth) {
            out += line + '\n';
            line.assign(kHelpColumn, ' ');
            lineEmpty = true;
        }
        if (!lineEmpty)
            line += ' ';
        line += word;
        lineEmpty = false;
    }
    out += line + '\n';
}

// Reads the options into `r` and collects the other words; the usage error, if any.
std::string ReadOptions(const std::vector<std::string>& args, Reading& r)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const Option* option = FindOption(word);
        if (!option) {
            // A word that is not an option is judged only by its text. Files and mode letters are
            // kept in order for ParseCommandLine.
            if (KindOf(word) == WordKind::UnknownOption)
                return UnknownOptionError(word);
            r.Words.push_back(word);
            continue;
        }
        std::string_view value;
        if (!option->Value.empty()) {
            // An option that needs a value but comes last is a usage error. Otherwise the next
            // word is taken as the value even when it looks like an option, so "--package
            // --verbose" plays the package "--verbose".
            if (i + 1 == args.size())
                return word + " needs " + option->Needs;
            value = args[++i];
        }
        if (!option->Read(r, value))
            return word + " needs " + option->Needs;
        // Help or version ends the reading at once, so later words, even bad ones, are never
        // checked.
        if (r.Help || r.Version)
            break;
        // Recorded only after the option was accepted, and only the first one.
        if (option->Group == OptionGroup::Export && r.FirstExportOption.empty())
            r.FirstExportOption = word;
    }
    return {};
}

// The show file given on its own, the first word; empty when it will do.
std::string ShowFileError(const Reading& r)
{
    // Called only when Words is non-empty and its first word is a file.
    const std::string& path = r.Words[0];
    // For example, "a.show /s" fails here, because a file must be the only word that is not an
    // option.
    if (r.Words.size() > 1)
        return "unexpected " + r.Words[1] + " after the show file " + path;
    if (!r.Launch.PackagePath.empty())
        return "give the show either as FILE or with --package, not both";
    std::error_code ec;
    // A status error, such as a missing file, goes into ec, and exists then reports false.
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        return path + ": no such file";
    if (!std::filesystem::is_regular_file(status))
        return path + ": not a file";
    return {};
}

std::string ExportError(const Reading& r)
{
    if (!r.SecondsGiven)
        return "--export needs --seconds";
    const ExportOptions& ex = r.Export;
    if (!ex.VideoPath.empty() && ex.Monitors > 1)
        return "a video file shows one monitor; export " + std::to_string(ex.Monitors) + " monitors to a folder";
    // Computed in 64 bits. For example, 3 monitors of 1920x1080 are 3 × 2073600 = 6220800 pixels.
    const int64_t pixels = int64_t(ex.Width) * ex.Height * ex.Monitors;
    if (pixels > kMaxExportPixels)
        return std::to_string(ex.Monitors) + " monitors of " + SizeText(ex.Width, ex.Height) + " are " +
               std::to_string(pixels) + " pixels; an export has at most " + MaxExportText();
    return {};
}

}  // namespace

RunMode DecideRunMode(std::string_view firstArgument)
{
    std::string s = Upper(firstArgument);
    // The second character is the letter after the / or -. "/c:1234" gives 'C' and so Config, as
    // does an empty or one-character word.
    char letter = s.size() >= 2 ? s[1] : '\0';
    switch (letter) {
    case 'P': return RunMode::Preview;
    case 'S': return RunMode::Saver;
    case 'A': return RunMode::PasswordChange;
    default: return RunMode::Config;
    }
}

bool IsPresentationName(std::string_view executablePath)
{
    // Only the last four characters are compared in upper case, so "show.exe" and "SHOW.EXE" both
    // count.
    return executablePath.size() >= 4 && Upper(executablePath.substr(executablePath.size() - 4)) == ".EXE";
}

// The first word that is not an option decides. A mode letter takes the next word as the window
// of /P and /A and lets the host pass more after it. A file (what opening a show file runs) plays
// as the screen saver, as "/S --package FILE" would, and must be the only such word.
CommandLineResult ParseCommandLine(std::string_view executablePath, const std::vector<std::string>& args,
                                   const char* windowEnv)
{
    CommandLineResult result;
    Reading r;
    // A usage error, help or version returns before any word is interpreted.
    result.Error = ReadOptions(args, r);
    if (!result.Error.empty() || r.Help || r.Version) {
        result.Help = r.Help;
        result.Version = r.Version;
        return result;
    }
    LaunchOptions& o = r.Launch;
    const std::vector<std::string>& words = r.Words;
    // Only the first word may be a show file. When a mode letter comes first, the next word is
    // kept as the parent window instead.
    const bool showFile = !words.empty() && KindOf(words[0]) == WordKind::File;
    if (showFile) {
        result.Error = ShowFileError(r);
        if (!result.Error.empty())
            return result;
        // The file becomes the package path; ShowFileError has already ruled out --package being
        // set as well.
        o.PackagePath = words[0];
    }

    // Export overrides every mode. The run is forced to Saver, and the host window, presentation
    // and mode letter steps are skipped.
    if (r.Exporting) {
        result.Error = ExportError(r);
        if (!result.Error.empty())
            return result;
        // The export takes its own copies of the package path and settings folder, read after a
        // show file may have set the path.
        r.Export.PackagePath = o.PackagePath;
        r.Export.SettingsDir = o.SettingsDir;
        o.Export = r.Export;
        o.Mode = RunMode::Saver;
        result.Options = o;
        return result;
    }
    // Export options given without --export are an error, named by the first one.
    if (!r.FirstExportOption.empty()) {
        result.Error = r.FirstExportOption + " goes with --export";
        return result;
    }

    // The host's window wins over -root: xscreensaver's hack commands carry -root and name the
    // window they lend in the environment (the settings dialog's preview with --window-id).
    if (!o.HostWindowGiven && windowEnv && *windowEnv) {
        // An unparsable variable is ignored, whereas a bad --window-id is a usage error.
        if (ParseWindowId(windowEnv, o.HostWindow))
            o.HostWindowGiven = true;
    }
    // --presentation wins; otherwise a program name ending in .EXE makes this a presentation.
    if (!o.PresentationMode)
        o.PresentationMode = IsPresentationName(executablePath);

    if (o.PresentationMode || o.Root || o.HostWindowGiven || showFile) {
        // A presentation ignores the mode letter; a host window means xscreensaver runs us.
        o.Mode = RunMode::Saver;
    } else {
        // The mode letter comes from the first word; with no words the mode is Config.
        o.Mode = DecideRunMode(words.empty() ? std::string_view() : std::string_view(words[0]));
        // The second word is kept as text, whatever the mode; any words after it are ignored.
        if (words.size() > 1)
            o.ParentWindow = words[1];
    }
    result.Options = o;
    return result;
}

std::string UsageText()
{
    std::string out = "Usage: screenshow [FILE | /S | /P HANDLE | /C | /A HANDLE] [OPTION]...\n"
                      "       screenshow --export DIR|VIDEO.mp4 --seconds S [OPTION]... [FILE]\n"
                      "       screenshow --help | --version\n"
                      "Plays a slide show as a screen saver or a presentation: the show in FILE or\n"
                      "--package FILE, or else the one appended to this program.\n"
                      "\n"
                      "Mode: the first word that is not an option. The letter after its / or - decides,\n"
                      "in any case (/s, -S and /scr all mean S); options may come before or after it.\n";
    AddUsageLine(out, "FILE",
                 "play FILE as the screen saver, as /S --package FILE does; FILE must be the "
                 "only word that is not an option");
    AddUsageLine(out, "/S",
                 "the screen saver: full screen on every monitor (at most five), until a mouse "
                 "move, a button or a key the show allows");
    AddUsageLine(out, "/P HANDLE",
                 "the preview inside the window whose decimal number is HANDLE; without a "
                 "valid one, in a small window of its own");
    AddUsageLine(out, "/C", "the settings panel of the show, also for any other letter or no word at all");
    AddUsageLine(out, "/A HANDLE", "the password change of other systems: ends at once");
    OptionGroup group = OptionGroup::Run;
    out += "\nOptions:\n";
    for (const Option& option : OptionTable()) {
        // The table lists all run options before the export options, so this heading is written
        // exactly once, at the first export row.
        if (option.Group != group) {
            group = option.Group;
            out += "\nExport options (with --export only):\n";
        }
        AddUsageLine(out, NamesWithValue(option), option.Help);
    }
    out += "\n"
           "Exit status: 0 when the show ended; 1 when its package cannot be played or no\n"
           "display opens; 2 for a usage error or when --export cannot write its frames.\n";
    return out;
}

std::string PackagePathOf(const LaunchOptions& options)
{
    // Without --package or a show file, the package is read from the running program itself
    // through /proc/self/exe. If that link cannot be read, the result is empty.
    if (!options.PackagePath.empty())
        return options.PackagePath;
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace ss
