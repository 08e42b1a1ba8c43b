#include "show/command_line.h"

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
    if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseDouble(std::string_view text, double& out)
{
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

bool ParseSize(std::string_view text, int& w, int& h)
{
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

// "YYYY-MM-DDTHH:MM[:SS]" in local time.
bool ParseLocalTime(std::string_view text, int64_t& out)
{
    std::tm tm{};
    int fields[6] = {0, 0, 0, 0, 0, 0};
    const char seps[] = {'-', '-', 'T', ':', ':'};
    size_t pos = 0;
    int count = 0;
    for (; count < 6; ++count) {
        size_t end = pos;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (!ParseNumber(text.substr(pos, end - pos), fields[count]))
            return false;
        pos = end;
        if (pos == text.size())
            break;
        if (count >= 5 || (text[pos] != seps[count] && !(count == 2 && text[pos] == ' ')))
            return false;
        ++pos;
    }
    if (count < 4)
        return false;
    tm.tm_year = fields[0] - 1900;
    tm.tm_mon = fields[1] - 1;
    tm.tm_mday = fields[2];
    tm.tm_hour = fields[3];
    tm.tm_min = fields[4];
    tm.tm_sec = fields[5];
    tm.tm_isdst = -1;
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
        return false;
    std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1))
        return false;
    out = int64_t(t);
    return true;
}

// "1,2,115": one selection byte per listed effect number.
bool ParseEffects(std::string_view text, std::string& out)
{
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
        out.push_back(char(uint8_t(n)));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return true;
}

} // namespace

RunMode DecideRunMode(std::string_view firstArgument)
{
    std::string s = Upper(firstArgument);
    char letter = s.size() >= 2 ? s[1] : '\0';
    switch (letter) {
    case 'P':
        return RunMode::Preview;
    case 'S':
        return RunMode::Saver;
    case 'A':
        return RunMode::PasswordChange;
    default:
        return RunMode::Config;
    }
}

bool IsPresentationName(std::string_view executablePath)
{
    return executablePath.size() >= 4 && Upper(executablePath.substr(executablePath.size() - 4)) == ".EXE";
}

CommandLineResult ParseCommandLine(std::string_view executablePath, const std::vector<std::string>& args,
                                   const char* windowEnv)
{
    CommandLineResult result;
    LaunchOptions& o = result.Options;
    ExportOptions ex;
    bool exporting = false, secondsGiven = false;
    std::vector<std::string> positional;

    auto fail = [&](std::string message) {
        result.Error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--package") {
            if (!value(o.PackagePath))
                return fail("--package needs a file");
        } else if (a == "--settings-dir") {
            if (!value(o.SettingsDir))
                return fail("--settings-dir needs a folder");
        } else if (a == "--presentation") {
            o.PresentationMode = true;
        } else if (a == "-root" || a == "--root") {
            o.Root = true;
        } else if (a == "-window-id" || a == "--window-id") {
            if (!value(v) || !ParseWindowId(v, o.HostWindow))
                return fail("--window-id needs a window id");
            o.HostWindowGiven = true;
        } else if (a == "--export") {
            if (!value(ex.Dir) || ex.Dir.empty())
                return fail("--export needs a folder");
            exporting = true;
        } else if (a == "--seconds") {
            if (!value(v) || !ParseDouble(v, ex.Seconds) || !(ex.Seconds > 0) || ex.Seconds > 86400)
                return fail("--seconds needs a number of seconds above 0");
            secondsGiven = true;
        } else if (a == "--fps") {
            if (!value(v) || !ParseDouble(v, ex.Fps) || !(ex.Fps > 0) || ex.Fps > 1000)
                return fail("--fps needs a frame rate above 0 and at most 1000");
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, ex.Width, ex.Height))
                return fail("--size needs WIDTHxHEIGHT");
        } else if (a == "--monitors") {
            if (!value(v) || !ParseNumber(v, ex.Monitors) || ex.Monitors < 1 || ex.Monitors > 5)
                return fail("--monitors needs a count of 1 to 5");
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, ex.Seed))
                return fail("--seed needs a number");
        } else if (a == "--start") {
            int64_t t = 0;
            if (!value(v) || !ParseLocalTime(v, t))
                return fail("--start needs a local time YYYY-MM-DDTHH:MM:SS");
            ex.StartTime = t;
        } else if (a == "--effects") {
            std::string sel;
            if (!value(v) || !ParseEffects(v, sel))
                return fail("--effects needs effect numbers separated by commas");
            ex.Effects = sel;
        } else {
            positional.push_back(a);
        }
    }

    if (exporting) {
        if (!secondsGiven)
            return fail("--export needs --seconds");
        ex.PackagePath = o.PackagePath;
        ex.SettingsDir = o.SettingsDir;
        o.Export = ex;
        o.Mode = RunMode::Saver;
        return result;
    }

    if (!o.HostWindowGiven && !o.Root && windowEnv && *windowEnv) {
        if (ParseWindowId(windowEnv, o.HostWindow))
            o.HostWindowGiven = true;
    }
    if (!o.PresentationMode)
        o.PresentationMode = IsPresentationName(executablePath);

    if (o.PresentationMode || o.Root || o.HostWindowGiven) {
        // A presentation ignores the mode letter; a host window means xscreensaver runs us.
        o.Mode = RunMode::Saver;
        return result;
    }
    o.Mode = DecideRunMode(positional.empty() ? std::string_view() : std::string_view(positional[0]));
    if (positional.size() > 1)
        o.ParentWindow = positional[1];
    return result;
}

std::string PackagePathOf(const LaunchOptions& options)
{
    if (!options.PackagePath.empty())
        return options.PackagePath;
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

} // namespace ss
