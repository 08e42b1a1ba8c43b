/*
 * Turns a folder of media into a show manifest for the new and build commands. FolderManifest
 * first checks every option. It then scans the folder and the optional music folder through
 * ScanFolder, drops files reached twice, and splits sounds from pictures and videos. Both lists
 * are sorted, and the header, texts, items and melodies are written as ordered JSON with paths
 * relative to the manifest's folder. Number, EffectNumbers and MaxSize turn option text into
 * checked values, throwing UsageError, while Printable keeps each reported path on one line.
 */
#include "folder_manifest.h"

#include "commands.h"
#include "core/codepage1252.h"
#include "folder_scan.h"
#include "trans/effect_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <set>

namespace ss {

const std::set<std::string> kFolderOptions = {"--title", "--seconds", "--effects", "--music", "--sort", "--max-size"};

namespace {

namespace fs = std::filesystem;
using OJson = nlohmann::ordered_json;

// Calm changes that suit photos: slides, unfolds, an ellipse, a box, a diamond, a zoom, the
// crossfade and the fade unfolds. Effects that flicker (random patterns, line drops) are left out.
const std::vector<int> kDefaultEffects = {5, 6, 7, 8, 23, 24, 25, 26, 69, 71, 93, 103, 115, 117, 118, 119, 120};
constexpr int kDefaultSeconds = 10;
// Bounds for each side of --max-size.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 16384;

// The whole text must parse as one int in [low, high]. from_chars accepts no '+' or spaces, and
// end must reach the last character, so "10s" and " 10" fail. A number too large for int also
// fails, because ec is then set.
int Number(std::string_view text, int low, int high, const std::string& what)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not \"" + std::string(text) + "\"");
    return value;
}

// "1,5-8,115": effect numbers and ranges, in the order given.
std::vector<int> EffectNumbers(std::string_view list)
{
    std::vector<int> effects;
    // Each part is split at its first dash, and a range's end must be at least its start, so "8-5"
    // fails. An empty part, as in "1,,2" or a trailing comma, fails in Number. Ranges are expanded
    // and duplicates kept, so "1,5-8,115" gives 1, 5, 6, 7, 8, 115.
    for (;;) {
        const size_t comma = list.find(',');
        const std::string_view part = list.substr(0, comma);
        const size_t dash = part.find('-');
        const int first = Number(part.substr(0, dash), 1, kEffectCount, "an effect number");
        const int last = dash == std::string_view::npos
                             ? first
                             : Number(part.substr(dash + 1), first, kEffectCount, "the end of an effect range");
        for (int e = first; e <= last; ++e)
            effects.push_back(e);
        if (comma == std::string_view::npos)
            return effects;
        list.remove_prefix(comma + 1);
    }
}

// Splits at the first lower-case 'x' and checks that both sides lie in 16..16384. The result is
// rebuilt from the parsed numbers, so "0800x600" is stored as "800x600".
std::string MaxSize(const std::string& text)
{
    const size_t x = text.find('x');
    if (x == std::string::npos)
        throw UsageError("--max-size must be WIDTHxHEIGHT, not \"" + text + "\"");
    const int width = Number(std::string_view(text).substr(0, x), kMinSide, kMaxSide, "the --max-size width");
    const int height = Number(std::string_view(text).substr(x + 1), kMinSide, kMaxSide, "the --max-size height");
    return std::to_string(width) + "x" + std::to_string(height);
}

// The folder's name, with characters the show's title cannot hold replaced.
std::string FolderTitle(const fs::path& folder)
{
    // The path is made absolute first, so that a folder given as "." still yields its real name.
    // If that fails, the name of the path as given is used.
    std::error_code ec;
    const fs::path absolute = fs::weakly_canonical(fs::absolute(folder), ec);
    const std::string name = (ec ? folder : absolute).filename().string();
    std::string title;
    // Walks the name one UTF-8 character at a time, a lead byte plus the 10xxxxxx bytes after it.
    // Each character that EncodeCp1252 cannot encode (it returns true) becomes a single
    // underscore.
    for (size_t i = 0; i < name.size();) {
        std::string bytes;
        size_t length = 1;
        while (i + length < name.size() && (static_cast<unsigned char>(name[i + length]) & 0xC0) == 0x80)
            ++length;
        title += EncodeCp1252(name.substr(i, length), bytes) ? "_" : name.substr(i, length);
        i += length;
    }
    // A name can be empty, for example for the root folder, so a fixed title is used then.
    return title.empty() ? "Slide show" : title;
}

// A path for one line of stderr: control characters, and in a name that is not UTF-8 every byte
// above 0x7F, are escaped.
std::string Printable(const std::string& path)
{
    const bool text = IsUtf8(path);
    std::string out;
    for (unsigned char c : path) {
        char escaped[8];
        // A newline gets its own short form. Other control bytes, DEL, the backslash itself (so
        // escapes stay unambiguous) and, in a name that is not UTF-8, high bytes become \xHH,
        // which fits in escaped with its terminating zero.
        if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c == 0x7F || c == '\\' || (c >= 0x80 && !text)) {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Dates are read only when they will be used for sorting. Every skipped file is reported on stderr
// in printable form.
std::vector<FoundMedia> Scan(const fs::path& folder, bool dates)
{
    ScanOptions options;
    options.Dates = dates;
    options.Skipped = [](const fs::path& path, const std::string& reason) {
        std::cerr << "skipped \"" << Printable(path.string()) << "\": " << reason << "\n";
    };
    return ScanFolder(folder, options);
}

OJson Entry(const FoundMedia& m, const fs::path& manifestDir)
{
    // The file is made absolute and normalized, then made relative to manifestDir, which must be
    // in the same form. generic_string writes forward slashes.
    const std::string file = fs::absolute(m.Path).lexically_normal().lexically_relative(manifestDir).generic_string();
    // The file's own name was checked; the folders above it may still not be text.
    if (!IsUtf8(file))
        throw std::runtime_error("\"" + Printable(file) +
                                 "\": the path is not UTF-8 text, which a manifest cannot hold");
    OJson entry = {{"file", file}};
    // Extension is set only when the scan found that the name does not match the content; it
    // carries the extension the content calls for.
    if (!m.Extension.empty())
        entry["Extension"] = m.Extension;
    return entry;
}

}  // namespace

OJson FolderManifest(const fs::path& folder, const CommandLine& line, const fs::path& manifestDir)
{
    // All options are checked before any scanning, so a bad option fails before any file is read.
    const bool byDate = line.Has("--sort") && line.Value("--sort") == "date";
    if (line.Has("--sort") && !byDate && line.Value("--sort") != "name")
        throw UsageError("--sort must be name or date, not \"" + line.Value("--sort") + "\"");
    const int seconds =
        line.Has("--seconds") ? Number(line.Value("--seconds"), 1, 86400, "--seconds") : kDefaultSeconds;
    const std::vector<int> effects = line.Has("--effects") ? EffectNumbers(line.Value("--effects")) : kDefaultEffects;
    const std::string maxSize = line.Has("--max-size") ? MaxSize(line.Value("--max-size")) : "";
    const std::string title = line.Has("--title") ? line.Value("--title") : FolderTitle(folder);
    std::string encoded;
    // EncodeCp1252 returns true when a character has no byte, as in FolderTitle; a title derived
    // by FolderTitle has already been made to pass.
    if (EncodeCp1252(title, encoded))
        throw UsageError("--title holds a character that has no Windows-1252 byte");

    std::vector<FoundMedia> found = Scan(folder, byDate);
    std::vector<FoundMedia> music;
    if (line.Has("--music"))
        music = Scan(line.Value("--music"), false);

    std::vector<FoundMedia> items, melodies;
    std::set<fs::path> seen;  // a file reached twice (a link, or the music folder inside the folder)
    // Compares canonical paths, so a file reached through a link or through both folders counts
    // only once.
    const auto once = [&seen](const FoundMedia& m) {
        std::error_code ec;
        return seen.insert(fs::weakly_canonical(m.Path, ec)).second;
    };
    // Files from the main folder are claimed first, so a sound found in both folders keeps its
    // main-folder entry. Sounds in the main folder become melodies too.
    for (FoundMedia& m : found) {
        if (!once(m))
            continue;
        (m.What == FoundMedia::Kind::Sound ? melodies : items).push_back(std::move(m));
    }
    const auto byName = [](const FoundMedia& a, const FoundMedia& b) { return NaturalLess(a.Name, b.Name); };
    std::sort(melodies.begin(), melodies.end(), byName);
    std::sort(music.begin(), music.end(), byName);
    // Melodies from the main folder come first in natural order, followed by the sounds from the
    // music folder in their own natural order.
    for (FoundMedia& m : music) {
        if (m.What != FoundMedia::Kind::Sound)
            std::cerr << "skipped \"" << Printable(m.Path.string()) << "\": is not a sound\n";
        else if (once(m))
            melodies.push_back(std::move(m));
    }
    if (items.empty())
        throw std::runtime_error(folder.string() + ": no pictures or videos in this folder");
    // Dates are compared as text. The "YYYY:MM:DD HH:MM:SS" form used by EXIF and by FileTimeText
    // sorts chronologically, and equal dates fall back to the name.
    if (byDate)
        std::sort(items.begin(), items.end(), [](const FoundMedia& a, const FoundMedia& b) {
            return a.Date != b.Date ? a.Date < b.Date : NaturalLess(a.Name, b.Name);
        });
    else
        std::sort(items.begin(), items.end(), byName);

    // Normalized the same way as each Entry path, so lexically_relative compares like with like.
    const fs::path base = fs::absolute(manifestDir).lexically_normal();
    OJson manifest = OJson::object();
    // Apart from Seconds, the header holds fixed defaults; Loop is on only when there are
    // melodies.
    manifest["header"] = {{"Seconds", seconds},   {"DisplayOrder", 0},     {"SizeMode", 0},
                          {"EffectSpeed", 5},     {"ExitMouseMove", true}, {"ExitMouseButton", true},
                          {"ExitKeyboard", true}, {"ExitESC", true},       {"Loop", !melodies.empty()}};
    manifest["texts"] = {{"SaverTitle", title}, {"DefaultEffects", effects}};
    OJson itemList = OJson::array();
    for (const FoundMedia& m : items) {
        OJson entry = Entry(m, base);
        // maxSize applies only to still pictures; GIFs and videos keep their own size.
        if (!maxSize.empty() && m.What == FoundMedia::Kind::Picture && !m.Gif)
            entry["maxSize"] = maxSize;
        itemList.push_back(std::move(entry));
    }
    manifest["items"] = std::move(itemList);
    OJson melodyList = OJson::array();
    for (const FoundMedia& m : melodies)
        melodyList.push_back(Entry(m, base));
    manifest["melodies"] = std::move(melodyList);
    return manifest;
}

// Only the parent folder is checked, after a relative outPath is resolved against the current
// folder. Any error from is_directory counts as a missing folder. Whether the file itself can be
// written is found out later.
void RequireOutputFolder(const std::string& outPath)
{
    const fs::path parent = fs::absolute(outPath).parent_path();
    std::error_code ec;
    if (!fs::is_directory(parent, ec))
        throw std::runtime_error(outPath + ": the folder " + parent.string() + " does not exist");
}

}  // namespace ss
