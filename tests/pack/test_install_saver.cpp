// install-saver: each show becomes a screen saver of its own, named by its title, for the MATE
// and XFCE daemons and for xscreensaver, whatever its title holds.

#include "pack/pack_fixture.h"
#include "pack/saver_entries.h"
#include "pack/xscreensaver_programs.h"
#include "package/package.h"
#include "package/package_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace ss::test {
namespace {

namespace fs = std::filesystem;

// The keys of a desktop entry's one group; a second group or a line that is no key fails.
std::map<std::string, std::string> EntryKeys(const std::string& text)
{
    std::map<std::string, std::string> keys;
    std::istringstream in(text);
    std::string line;
    // The first line must be the group header. A second "[Desktop Entry]" line later has no '='
    // and is reported as "not a key".
    std::getline(in, line);
    EXPECT_EQ(line, "[Desktop Entry]");
    while (std::getline(in, line)) {
        // The split is at the first '=', so a value may itself contain '='.
        const size_t eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << "not a key: " << line;
        if (eq == std::string::npos)
            continue;
        // A key that appears twice fails, so a title that injected its own Exec= line would be
        // caught here.
        EXPECT_FALSE(keys.count(line.substr(0, eq))) << "twice: " << line;
        keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// 300 characters, longer than the 48-character slug limit checked below.
const std::string kLongTitle = std::string(300, 'x');
// A title packed with double quotes, LF and CRLF, a second group header, a backslash, XML markup,
// a %f field code, $HOME and backticks. Each of these must be made harmless in a desktop entry, an
// xscreensaver line and a file name.
const std::string kHostileTitle = "Say \"hi\"\nExec=rm -rf ~\r\n[Desktop Entry]\\ <xml attr='1'>&amp; %f $HOME `id`";

TEST(SaverEntries, TitlesBecomeOneLineAndSlugsPlainNames)
{
    // Runs of spaces, tabs and newlines collapse to one space, and the ends are trimmed.
    EXPECT_EQ(DisplayTitle("  Two\n\nlines\tand  tabs "), "Two lines and tabs");
    // Slugs are lower case, with each run of other characters becoming one hyphen and none at
    // either end. Bytes outside ASCII are dropped, so "été / Sommer" keeps only "t-sommer".
    EXPECT_EQ(SaverSlug("My Summer: 2026!"), "my-summer-2026");
    EXPECT_EQ(SaverSlug("\xC3\xA9t\xC3\xA9 / Sommer"), "t-sommer");
    // A title with no usable character falls back to "show".
    EXPECT_EQ(SaverSlug("\xC3\xA9\xC3\xA9"), "show");
    // Dots and slashes become separators, so the slug never contains a path step.
    EXPECT_EQ(SaverSlug("../../etc/passwd"), "etc-passwd");
    EXPECT_EQ(SaverSlug(kLongTitle).size(), 48u);
}

TEST(SaverEntries, AThemeEntryHoldsItsKeysWhateverTheTitleAndPath)
{
    // Each title is paired with a show path holding a space, a single quote, double quotes, a $
    // and a %.
    for (const std::string& title :
         {std::string("Plain"), kHostileTitle, kLongTitle, std::string("\xC3\xA9t\xC3\xA9")}) {
        SCOPED_TRACE(title);
        const fs::path show = "/home/a b/it's \"$x\" 100%/show.show";
        const auto keys = EntryKeys(ThemeEntry(title, show));
        // Nine keys for every title proves that newlines in the title add no keys.
        EXPECT_EQ(keys.size(), 9u);
        // Name depends only on the title, not on the show path.
        EXPECT_EQ(keys.at("Name"), EntryKeys(ThemeEntry(title, "/x")).at("Name"));
        // Inside the double-quoted Exec argument, '"' and '$' gain an escaping backslash that is
        // itself doubled for the entry's string escaping, so '"' becomes \\" and '$' becomes \\$.
        // '%' becomes %%, and spaces and single quotes stay as they are.
        EXPECT_EQ(keys.at("Exec"), "screenshow --package \"/home/a b/it's \\\\\"\\\\$x\\\\\" 100%%/show.show\"");
        EXPECT_EQ(keys.at("Categories"), "Screensaver;");
    }
    // In Name, LF and CRLF become single spaces and the backslash is doubled. Quotes, markup, %f,
    // $HOME and backticks are kept as text.
    EXPECT_EQ(EntryKeys(ThemeEntry(kHostileTitle, "/x")).at("Name"),
              "Say \"hi\" Exec=rm -rf ~ [Desktop Entry]\\\\ <xml attr='1'>&amp; %f $HOME `id`");
}

TEST(SaverEntries, AnXScreensaverLineIsOneEntryWithItsPathQuotedForTheShell)
{
    // The label is the title in double quotes. The command passes the path in single quotes for
    // the shell.
    EXPECT_EQ(XScreensaverProgram("My show", "/usr/share/screenshow/shows/my-show.show"),
              "\"My show\" screenshow -root --package '/usr/share/screenshow/shows/my-show.show'");
    const std::string hostile = XScreensaverProgram(kHostileTitle, "/home/o'neil/x.show");
    EXPECT_EQ(hostile.find('\n'), std::string::npos);
    // The label runs up to the closing quote before the command. The title's own double quotes and
    // backslashes must be gone, so the label cannot end early.
    const std::string label = hostile.substr(0, hostile.find("\" screenshow"));
    EXPECT_EQ(label.find('"', 1), std::string::npos) << hostile;
    EXPECT_EQ(label.find('\\'), std::string::npos) << hostile;
    // A single quote in the path is written as '\'' : close the quote, add an escaped quote,
    // reopen.
    EXPECT_TRUE(hostile.ends_with("--package '/home/o'\\''neil/x.show'")) << hostile;
    // Paths holding a double quote, a backslash or a newline are refused with runtime_error rather
    // than written.
    for (const char* path : {"/a\"b/x.show", "/a\\b/x.show", "/a\nb/x.show"})
        EXPECT_THROW(XScreensaverProgram("T", path), std::runtime_error) << path;
}

// A programs list in the form that ProgramLines returns from the system's app-defaults, used below
// as the list that follows our entry.
const std::string kSystemList = "\t\t\t\tmaze --root\t\t    \\n\\\n- GL: \t\t\t\tsproingies --root\t    \\n\n";

TEST(XScreensaverPrograms, OurEntryComesFirstAndAnEarlierOneOfTheSameShowGoes)
{
    const std::string entry = "\"T\" screenshow -root --package '/s/t.show'";
    const struct {
        const char* Name;
        std::string Before;
        std::string After;
    } cases[] = {
        {"no file: ours, then the system's", "", "programs:\t\\\n  " + entry + "  \\n\\\n" + kSystemList},
        {"settings without a list", "mode: one\n", "mode: one\nprograms:\t\\\n  " + entry + "  \\n\\\n" + kSystemList},
        {"a list", "mode: one\nprograms:\t\\\n  maze -root  \\n\\\n  xflame -root  \\n\nlock: False\n",
         "mode: one\nprograms:\t\\\n  " + entry + "  \\n\\\n  maze -root  \\n\\\n  xflame -root  \\n\nlock: False\n"},
        {"the same show again, last",
         "programs:\t\\\n  maze -root  \\n\\\n  \"Old\" screenshow -root --package '/s/t.show'  \\n\n",
         "programs:\t\\\n  " + entry + "  \\n\\\n  maze -root  \\n\n"},
        {"the same show alone", "programs:\t\\\n  \"Old\" screenshow -root --package '/s/t.show'  \\n\nselected: 0\n",
         "programs:\t\\\n  " + entry + "  \\n\nselected: 0\n"},
        {"a list on one line", "programs: maze -root\n", "programs:\t\\\n  " + entry + "  \\n\\\n maze -root\n"},
    };
    // With no file, or with settings but no list, a new "programs:" key is added holding our entry
    // and then the system list. An existing list gets our entry first and keeps its other lines
    // and the surrounding keys. An older entry for the same package path is removed whatever its
    // label. A one-line list is rewritten in continued form.
    for (const auto& c : cases)
        EXPECT_EQ(AddProgram(c.Before, entry, "/s/t.show", kSystemList), c.After) << c.Name;

    // ProgramLines returns the lines under "*programs:" up to the next key, and an empty string
    // when that key is absent.
    const std::string appDefaults = "*mode: random\n*programs:\t\\\n" + kSystemList + "*lock: False\n";
    EXPECT_EQ(ProgramLines(appDefaults), kSystemList);
    EXPECT_EQ(ProgramLines("*mode: random\n"), "");
}

class InstallSaverTest : public PackTest {
protected:
    // Writes a package with only SaverTitle set into dir_ and returns its path.
    fs::path Show(const std::string& name, const std::string& title) const
    {
        PackageContents c;
        c.Texts.SaverTitle = title;
        const fs::path path = dir_ / name;
        WritePackage(c, "", path.string());
        return path;
    }
    // Runs through /usr/bin/env so that HOME points into dir_ and XDG_DATA_HOME is empty. The
    // tests then expect user data under home/.local/share.
    RunResult Install(const std::vector<std::string>& args) const
    {
        std::vector<std::string> all = {"HOME=" + (dir_ / "home").string(), "XDG_DATA_HOME=", PackBinary().string(),
                                        "install-saver"};
        all.insert(all.end(), args.begin(), args.end());
        return Run(all, "/usr/bin/env");
    }
    // Sorted file names in data/applications/screensavers, or an empty list when that folder does
    // not exist.
    std::vector<std::string> Themes(const fs::path& data) const
    {
        std::vector<std::string> names;
        const fs::path folder = data / "applications" / "screensavers";
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(InstallSaverTest, ShowsInstalledSideBySideGetAnEntryEachAndAgainReplaces)
{
    const fs::path data = dir_ / "home" / ".local" / "share";
    // Titles in the package's code page: "Été" is E9 74 E9.
    for (const auto& [file, title] :
         {std::pair{"a.show", std::string("Summer 2026")}, std::pair{"b.show", std::string("\xC9t\xE9 \"best\"\nof")},
          std::pair{"c.show", kHostileTitle}, std::pair{"d.show", kLongTitle}}) {
        const RunResult r = Install({Show(file, title).string(), "--user"});
        ASSERT_EQ(r.Status, 0) << r.Err;
    }
    // A second show with the same title reuses the same slug, so it replaces the entry: there are
    // still four themes and a single "Summer 2026" line below.
    EXPECT_EQ(Install({Show("a2.show", "Summer 2026").string(), "--user"}).Status, 0);
    const std::vector<std::string> themes = Themes(data);
    ASSERT_EQ(themes.size(), 4u);
    // Entry files are named "screenshow-" plus the slug, so the long title's file holds exactly 48
    // 'x'.
    EXPECT_EQ(themes[0], "screenshow-say-hi-exec-rm-rf-desktop-entry-xml-attr-1-amp-f.desktop");
    EXPECT_EQ(themes[1], "screenshow-summer-2026.desktop");
    EXPECT_EQ(themes[2], "screenshow-t-best-of.desktop");
    EXPECT_EQ(themes[3], "screenshow-" + std::string(48, 'x') + ".desktop");
    const auto keys = EntryKeys(Read("home/.local/share/applications/screensavers/" + themes[2]));
    // The title bytes are stored in the package's code page and converted to UTF-8 for Name, with
    // the newline turned into a space.
    EXPECT_EQ(keys.at("Name"), "\xC3\x89t\xC3\xA9 \"best\" of");
    // The show is copied under the slug name into data/screenshow/shows, and Exec points at that
    // copy rather than at the source file.
    const fs::path copy = data / "screenshow" / "shows" / "screenshow-t-best-of.show";
    EXPECT_EQ(keys.at("Exec"), "screenshow --package \"" + copy.string() + "\"");
    // The copy keeps the original title bytes, newline included.
    EXPECT_EQ(ReadPackage(copy.string()).Texts.SaverTitle, "\xC9t\xE9 \"best\"\nof");

    // One programs list, every line of it but its last continued.
    const std::string settings = Read("home/.xscreensaver");
    std::istringstream lines(settings);
    std::vector<std::string> list;
    for (std::string line; std::getline(lines, line);)
        list.push_back(line);
    ASSERT_GE(list.size(), 5u);  // the list and four shows, then the system's when xscreensaver is installed
    EXPECT_TRUE(list[0].starts_with("programs:"));
    // Every line except the last ends in a backslash, so xscreensaver reads the whole list as one
    // value.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        EXPECT_TRUE(list[i].ends_with("\\")) << list[i];
    EXPECT_FALSE(list.back().ends_with("\\"));
    size_t summers = 0;
    // Moving one byte past each match counts every occurrence.
    for (size_t at = 0; (at = settings.find("\"Summer 2026\"", at)) != std::string::npos; ++at)
        ++summers;
    EXPECT_EQ(summers, 1u) << settings;

    // Only when desktop-file-validate is installed, every written entry must pass it.
    if (std::system("command -v desktop-file-validate >/dev/null") == 0) {
        for (const std::string& theme : themes)
            EXPECT_EQ(Run({(data / "applications" / "screensavers" / theme).string()}, "desktop-file-validate").Status,
                      0)
                << theme;
    }
}

TEST_F(InstallSaverTest, ForAllUsersUnderAPrefixAndTheLineToAddIsPrinted)
{
    // With --prefix the entry and the copy go under prefix/share, and the xscreensaver line is
    // printed to stdout instead of being written to ~/.xscreensaver.
    const RunResult r = Install({Show("a.show", "Summer").string(), "--prefix", (dir_ / "usr").string()});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Themes(dir_ / "usr" / "share"), std::vector<std::string>{"screenshow-summer.desktop"});
    EXPECT_NE(r.Out.find("\"Summer\" screenshow -root --package '" +
                         (dir_ / "usr/share/screenshow/shows/screenshow-summer.show").string() + "'"),
              std::string::npos)
        << r.Out;
    EXPECT_FALSE(fs::exists(dir_ / "home" / ".xscreensaver"));
}

TEST_F(InstallSaverTest, NotAShowOrABadCommandLineInstallsNothing)
{
    Write("not.show", "no package here");
    // Each case pairs the arguments with a piece of the expected message. --user together with
    // --prefix is refused.
    const struct {
        std::vector<std::string> Args;
        const char* Error;
    } cases[] = {
        {{"not.show", "--user"}, "not a readable package"},
        {{"missing.show", "--user"}, "not a readable package"},
        {{"--user"}, "takes one show file"},
        {{"not.show", "--user", "--prefix", "x"}, "--prefix"},
    };
    for (const auto& c : cases) {
        const RunResult r = Install(c.Args);
        EXPECT_EQ(r.Status, 1);
        EXPECT_NE(r.Err.find(c.Error), std::string::npos) << r.Err;
    }
    // No failure creates even the home folder, so the input is checked before anything is written.
    EXPECT_FALSE(fs::exists(dir_ / "home"));
}

}  // namespace
}  // namespace ss::test
