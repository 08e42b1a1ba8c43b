/*
 * Tests a settings store that keeps backslash-separated keys as a folder tree under a temporary
 * root, with each key's values in a ".values" text file of `name=type:value` lines. Most checks
 * build a new store per call through Store(), so each read starts from the disk. The tests cover
 * value types and order, nesting and deletion of keys, writes that leave the old file whole when
 * they fail, corrupt, non-regular and oversized files, caching until the store writes, escaping of
 * hostile titles, and a store with no folder at all.
 */
#include "settings/file_settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <tuple>

#include "settings/saver_settings.h"
#include "settings/settings_folder.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace ss {
namespace {

// Maps to Root()/Software/Pavilux/Show, as ValuesFile() spells out.
constexpr const char* kKey = "\\Software\\Pavilux\\Show";

// Reads the whole file as raw bytes, so the tests can compare files byte for byte before and after
// a failed change.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file's contents outside the store, standing in for another process or a crash.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sorted, so the result can be compared to a fixed list; used to prove that no temporary file or
// stray key folder is left behind.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileSettingsStoreTest : public ::testing::Test {
protected:
    // A subfolder of the temporary folder, so the title test can check that nothing was created
    // beside it.
    fs::path Root() const { return temp_.Path() / "settings"; }
    fs::path ValuesFile() const { return Root() / "Software" / "Pavilux" / "Show" / ".values"; }
    // A fresh store each time, so reads come from the disk and not from anything kept in memory.
    FileSettingsStore Store() const { return FileSettingsStore(Root(), diagnostics_); }

    test::TempFolder temp_;
    // Mutable so that the const Store() can hand it to each store; the fixture itself never checks
    // its contents.
    mutable std::ostringstream diagnostics_;
};

TEST_F(FileSettingsStoreTest, ValuesKeepTheirTypeAndOrder)
{
    // Overwriting Seconds below keeps its first place in ValueNames, and Extra is appended at the
    // end.
    Store().WriteValues(kKey, {{"Seconds", int32_t(5)}, {"Effect", std::string("5")}, {"Mute", int32_t(0)}});
    Store().WriteValue(kKey, "Seconds", int32_t(-12));
    Store().WriteValue(kKey, "Extra", std::string());

    EXPECT_EQ(Store().ValueNames(kKey), (std::vector<std::string>{"Seconds", "Effect", "Mute", "Extra"}));
    EXPECT_EQ(ReadInteger(Store(), kKey, "Seconds"), -12);
    EXPECT_EQ(ReadString(Store(), kKey, "Effect"), "5");
    EXPECT_EQ(ReadString(Store(), kKey, "Extra"), "");
    EXPECT_EQ(ReadInteger(Store(), kKey, "Missing"), std::nullopt);
    // A value read as the wrong type throws, while a missing name reads as nullopt.
    EXPECT_THROW(ReadInteger(Store(), kKey, "Effect"), SettingsError);
    EXPECT_THROW(ReadString(Store(), kKey, "Seconds"), SettingsError);

    Store().DeleteValue(kKey, "Effect");
    // Deleting a value that is already gone must not throw.
    Store().DeleteValue(kKey, "Effect");
    EXPECT_EQ(Store().ValueNames(kKey), (std::vector<std::string>{"Seconds", "Mute", "Extra"}));
}

TEST_F(FileSettingsStoreTest, EffectStringBytesRoundTrip)
{
    for (int last : {120, 255}) {
        std::string effects;
        // Byte 0 is left out; 255 covers bytes above the ASCII range.
        for (int b = 1; b <= last; ++b)
            effects += char(b);
        Store().WriteValue(kKey, "Effect", effects);
        EXPECT_EQ(ReadString(Store(), kKey, "Effect"), effects) << last;
    }
}

TEST_F(FileSettingsStoreTest, KeysNestAndDeleteWithTheirSubKeys)
{
    EXPECT_FALSE(Store().KeyExists(kKey));
    EXPECT_EQ(Store().ReadValue(kKey, "Seconds"), std::nullopt);
    EXPECT_TRUE(Store().ValueNames(kKey).empty());

    Store().CreateKey("\\Software\\Pavilux\\Show\\Updates");
    Store().WriteValue("\\Software\\Pavilux\\Show\\PlayList", "item0", std::string("a.mp3"));
    Store().WriteValue(kKey, "Seconds", int32_t(3));
    // Leading, doubled and trailing separators name the same key as kKey.
    EXPECT_TRUE(Store().KeyExists("Software\\\\Pavilux\\Show\\"));
    EXPECT_TRUE(Store().ValueNames("\\Software\\Pavilux\\Show\\Updates").empty());
    // Sub-keys come back sorted by name, not in the order they were created.
    EXPECT_EQ(Store().SubKeys(kKey), (std::vector<std::string>{"PlayList", "Updates"}));
    EXPECT_EQ(Store().SubKeys("\\Software"), std::vector<std::string>{"Pavilux"});

    Store().DeleteKey(kKey);
    EXPECT_FALSE(Store().KeyExists(kKey));
    EXPECT_FALSE(Store().KeyExists("\\Software\\Pavilux\\Show\\PlayList"));
    EXPECT_TRUE(Store().KeyExists("\\Software\\Pavilux"));
    // Deleting a missing key is a no-op, but the root key itself cannot be deleted.
    Store().DeleteKey(kKey);
    EXPECT_THROW(Store().DeleteKey("\\"), SettingsError);
}

TEST_F(FileSettingsStoreTest, LeftoverTemporaryFileIsIgnored)
{
    Store().WriteValue(kKey, "Seconds", int32_t(5));
    // Named like the store's temporary file beside .values; reads must not take it for the values,
    // nor list it as a sub-key.
    WriteBytes(ValuesFile().string() + ".Xy12Ab", "Seconds=int:9\nEffe");  // cut short by a crash

    EXPECT_EQ(ReadInteger(Store(), kKey, "Seconds"), 5);
    EXPECT_TRUE(Store().SubKeys(kKey).empty());
    Store().WriteValue(kKey, "Seconds", int32_t(6));
    EXPECT_EQ(ReadInteger(Store(), kKey, "Seconds"), 6);
}

TEST_F(FileSettingsStoreTest, FailedWriteLeavesTheOldFileIntact)
{
    Store().WriteValues(kKey, {{"Seconds", int32_t(5)}, {"Effect", std::string("\x01\x02")}});
    const std::string before = ReadBytes(ValuesFile());

    // A file size limit makes the write fail part-way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    EXPECT_THROW(Store().WriteValue(kKey, "Effect", std::string(100000, '\x01')), SettingsError);
    // The limit and the handler are restored before any check runs, so a failed check cannot leave
    // them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ReadBytes(ValuesFile()), before);
    // No temporary file may be left next to .values.
    EXPECT_EQ(FolderEntries(ValuesFile().parent_path()), std::vector<std::string>{".values"});
}

TEST_F(FileSettingsStoreTest, CorruptFileIsReportedAndNeverReplaced)
{
    Store().CreateKey(kKey);
    const std::string corrupt = "Seconds=int:5\nEffect=str:%G1\n";
    WriteBytes(ValuesFile(), corrupt);

    try {
        Store().ReadValue(kKey, "Seconds");
        ADD_FAILURE() << "read a corrupt file";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find(ValuesFile().string() + ":2:"), std::string::npos) << e.what();
    }
    // Writes and deletes throw as well, so the corrupt file is never rewritten with values that
    // could be lost.
    EXPECT_THROW(Store().WriteValue(kKey, "Seconds", int32_t(7)), SettingsError);
    EXPECT_THROW(Store().DeleteValue(kKey, "Seconds"), SettingsError);
    EXPECT_EQ(ReadBytes(ValuesFile()), corrupt);

    // Also one line on the diagnostics stream, once however often the key is read.
    std::ostringstream diagnostics;
    const FileSettingsStore store(Root(), diagnostics);
    EXPECT_THROW(store.ReadValue(kKey, "Seconds"), SettingsError);
    EXPECT_THROW(store.ValueNames(kKey), SettingsError);
    // Two failed reads on the same store, yet just one diagnostic line.
    EXPECT_EQ(diagnostics.str(), "screenshow: " + ValuesFile().string() + ":2: badly encoded string\n");
}

// A FIFO in place of the values file once made the program wait for a writer for ever.
TEST_F(FileSettingsStoreTest, OnlyRegularFilesAreRead)
{
    // Each case replaces the values file with something other than a regular file; a symlink to
    // /dev/null stands for a device.
    const std::pair<const char*, void (*)(const fs::path&)> cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& [kind, make] : cases) {
        SCOPED_TRACE(kind);
        // Deleting and recreating the key clears whatever the previous case planted.
        Store().DeleteKey(kKey);
        Store().CreateKey(kKey);
        make(ValuesFile());
        std::ostringstream diagnostics;
        const FileSettingsStore store(Root(), diagnostics);
        // Run on another thread so that a load blocked on the FIFO is detected by the timeout
        // instead of hanging the test.
        auto load = std::async(std::launch::async, [&]() -> std::string {
            PackageHeader header;
            std::string effects;
            bool useCustomPlaylist = false;
            try {
                LoadSettings(store, "Show", header, effects, useCustomPlaylist, true);
                return "loaded";
            } catch (const SettingsError& e) {
                return e.what();
            }
        });
        if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the load waits";
            // A writer ends the wait of a reader opening a FIFO.
            ::close(::open(ValuesFile().c_str(), O_WRONLY | O_NONBLOCK));
        }
        const std::string error = load.get();
        // The thrown message and the diagnostic line carry the same text.
        EXPECT_EQ(error, "cannot open " + ValuesFile().string() + ": it is " + kind);
        EXPECT_EQ(diagnostics.str(), "screenshow: " + error + "\n");
    }
}

// Each values file is read once; only the store's own changes make it read the files again.
TEST_F(FileSettingsStoreTest, ValuesFileIsReadOnceUntilTheStoreWrites)
{
    Store().WriteValue(kKey, "Seconds", int32_t(5));
    FileSettingsStore store = Store();
    EXPECT_EQ(ReadInteger(store, kKey, "Seconds"), 5);

    WriteBytes(ValuesFile(), "Seconds=int:6\n");
    // The outside rewrite goes unseen, because this store still holds what it read.
    EXPECT_EQ(ReadInteger(store, kKey, "Seconds"), 5);

    // A write to any key, even an unrelated one, makes the store read every values file again.
    store.WriteValue("\\Software\\Pavilux\\Other", "Seconds", int32_t(1));
    EXPECT_EQ(ReadInteger(store, kKey, "Seconds"), 6);
    WriteBytes(ValuesFile(), "Seconds=int:7\n");
    // Deleting a key drops the held values as well.
    store.DeleteKey("\\Software\\Pavilux\\Other");
    EXPECT_EQ(ReadInteger(store, kKey, "Seconds"), 7);
}

TEST_F(FileSettingsStoreTest, OversizedFileIsRefusedUnread)
{
    Store().CreateKey(kKey);
    WriteBytes(ValuesFile(), "");
    // One byte over the limit; the store must refuse by size before it reads anything.
    fs::resize_file(ValuesFile(), kMaxValuesFileSize + 1);  // sparse: costs no disk space
    EXPECT_THROW(Store().ValueNames(kKey), SettingsError);
}

// Titles come from the package: none may place a key outside the settings folder, and distinct
// titles must keep distinct keys.
TEST_F(FileSettingsStoreTest, HostileTitlesStayInsideTheFolder)
{
    const std::string titles[] = {
        "../x",
        "..",
        ".",
        "a/b",
        "/etc/passwd",
        "",
        "x\\..\\..\\y",
        "%2E%2E",
        "a%2Fb",
        std::string("\n\r\t\0", 4),
        std::string(255, 'a'),
        std::string(85, '\xe9'),
    };
    // Each title gets its own number, so reading every number back proves that no two titles share
    // a key.
    int32_t seconds = 1;
    for (const std::string& title : titles)
        Store().WriteValue(SettingsKeyPath(title), "Seconds", seconds++);

    seconds = 1;
    for (const std::string& title : titles)
        EXPECT_EQ(ReadInteger(Store(), SettingsKeyPath(title), "Seconds"), seconds++) << title;
    EXPECT_EQ(FolderEntries(temp_.Path()), std::vector<std::string>{"settings"});
    std::string accents;
    for (int i = 0; i < 85; ++i)
        accents += "%E9";
    // Escaped names: "%" becomes %25, "/" and leading dots are escaped, each byte 0xE9 becomes %E9
    // (85 of them make 255 characters), and the empty title's values land in Pavilux's own .values
    // file.
    std::vector<std::string> keys = {
        "%2E.%2Fx", "%2E.",       "%2E",     "a%2Fb",        "%2Fetc%2Fpasswd",     ".values",
        "x",        "%252E%252E", "a%252Fb", "%0A%0D%09%00", std::string(255, 'a'), accents};
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(FolderEntries(Root() / "Software" / "Pavilux"), keys);
}

TEST_F(FileSettingsStoreTest, TooLongTitleIsRefusedAndReadsAsMissing)
{
    // Each title is one character past the limits that the previous test still accepts: 256 plain
    // bytes, or 86 accented ones giving 258 escaped characters.
    for (const std::string& title : {std::string(256, 'a'), std::string(86, '\xe9'), std::string(5000, '.')}) {
        const std::string key = SettingsKeyPath(title);
        EXPECT_THROW(Store().WriteValue(key, "Seconds", int32_t(5)), SettingsError);
        EXPECT_FALSE(Store().KeyExists(key));
        EXPECT_EQ(Store().ReadValue(key, "Seconds"), std::nullopt);
    }
    // A refused write must not create even the parent folders.
    EXPECT_FALSE(fs::exists(Root() / "Software" / "Pavilux"));
}

TEST(SettingsFolder, FromTheEnvironment)
{
    // An absolute XDG_CONFIG_HOME wins; a null, empty or relative one falls back to HOME/.config,
    // and with no usable HOME the result is the empty path.
    EXPECT_EQ(SettingsFolder("/cfg", "/home/u"), fs::path("/cfg/screenshow"));
    EXPECT_EQ(SettingsFolder(nullptr, "/home/u"), fs::path("/home/u/.config/screenshow"));
    EXPECT_EQ(SettingsFolder("", "/home/u"), fs::path("/home/u/.config/screenshow"));
    EXPECT_EQ(SettingsFolder("relative", "/home/u"), fs::path("/home/u/.config/screenshow"));
    EXPECT_EQ(SettingsFolder(nullptr, nullptr), fs::path());
    EXPECT_EQ(SettingsFolder("cfg", ""), fs::path());
}

// With neither HOME nor XDG_CONFIG_HOME there is no settings folder: the show plays with the
// package's values, and an empty folder never becomes the working directory.
TEST(NoSettingsFolder, ReadsFindNothingAndWritesFail)
{
    test::TempFolder temp;
    const fs::path planted = temp.Path() / "Software" / "Pavilux" / "Show" / ".values";
    fs::create_directories(planted.parent_path());
    WriteBytes(planted, "Seconds=int:3\n");
    const fs::path workingFolder = fs::current_path();
    // With the working folder set here, an empty root that was taken as a relative path would find
    // the planted file.
    fs::current_path(temp.Path());

    FileSettingsStore store(SettingsFolder(nullptr, nullptr));
    EXPECT_FALSE(store.KeyExists(kKey));
    EXPECT_EQ(store.ReadValue(kKey, "Seconds"), std::nullopt);
    EXPECT_TRUE(store.ValueNames(kKey).empty());
    EXPECT_TRUE(store.SubKeys("\\Software").empty());
    PackageHeader header;
    header.Seconds = 8;
    std::string effects = "\x05";
    bool useCustomPlaylist = false;
    // With nothing stored, the package's Seconds and effects stay unchanged, and useCustomPlaylist
    // comes out true.
    LoadSettings(store, "Show", header, effects, useCustomPlaylist, false);
    EXPECT_EQ(std::tuple(header.Seconds, effects, useCustomPlaylist), std::tuple(8, "\x05", true));

    try {
        store.WriteValue(kKey, "Seconds", int32_t(5));
        ADD_FAILURE() << "wrote without a folder";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("no settings folder"), std::string::npos) << e.what();
    }
    EXPECT_THROW(store.CreateKey(kKey), SettingsError);
    // Deletes succeed without a folder, since there is nothing to remove.
    EXPECT_NO_THROW(store.DeleteValue(kKey, "Seconds"));
    EXPECT_NO_THROW(store.DeleteKey(kKey));

    // The working folder is restored before the planted file is checked, so the check reads it
    // from its own path.
    fs::current_path(workingFolder);
    EXPECT_EQ(ReadBytes(planted), "Seconds=int:3\n");
    EXPECT_EQ(FolderEntries(planted.parent_path()), std::vector<std::string>{".values"});
}

}  // namespace
}  // namespace ss
