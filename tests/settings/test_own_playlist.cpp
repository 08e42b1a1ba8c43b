/*
 * Checks how a saver's own playlist is stored as values item0, item1 and so on under its title's
 * key. Loading reads consecutive items and stops at the first missing one. Saving a shorter list
 * deletes only the entry just past its new end.
 */
#include "settings/own_playlist.h"

#include "settings/file_settings_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ss::test {
namespace {

constexpr char kTitle[] = "Sunny Beaches";
const std::string kListKey = "\\Software\\Pavilux\\Sunny Beaches\\PlayList";

// The members are built in order, so folder and diagnostics exist before Store is given them.
struct Stage {
    TempFolder folder;
    std::ostringstream diagnostics;
    FileSettingsStore Store{folder.Path(), diagnostics};
};

TEST(OwnPlaylist, ReadingStopsAtTheFirstGap)
{
    Stage stage;
    EXPECT_TRUE(LoadOwnPlaylist(stage.Store, kTitle).empty()) << "no key";
    stage.Store.WriteValues(kListKey, {{"item0", std::string("/a.mp3")}, {"item1", std::string("")},
                                       {"item3", std::string("/d.mp3")}});
    // The empty item1 still counts as present, but item2 is missing, so item3 is never reached.
    EXPECT_EQ(LoadOwnPlaylist(stage.Store, kTitle), (std::vector<std::string>{"/a.mp3", ""}));
}

TEST(OwnPlaylist, AShorterListDeletesTheEntryAfterItsEnd)
{
    Stage stage;
    SaveOwnPlaylist(stage.Store, kTitle, {"/1", "/2", "/3", "/4", "/5"});
    SaveOwnPlaylist(stage.Store, kTitle, {"/x", "/y"});
    EXPECT_EQ(LoadOwnPlaylist(stage.Store, kTitle), (std::vector<std::string>{"/x", "/y"}));
    EXPECT_FALSE(stage.Store.ReadValue(kListKey, "item2"));
    // After five entries and then two, item2 was deleted and item3 stays behind, unread because
    // loading stops at item2.
    EXPECT_EQ(ReadString(stage.Store, kListKey, "item3"), "/4") << "left behind, never read";
    SaveOwnPlaylist(stage.Store, kTitle, {});
    EXPECT_TRUE(LoadOwnPlaylist(stage.Store, kTitle).empty());
}

TEST(OwnPlaylist, TenThousandEntriesRoundTrip)
{
    Stage stage;
    std::vector<std::string> entries;
    for (int i = 0; i < 10000; ++i)
        entries.push_back("/music/track " + std::to_string(i) + ".mp3");
    SaveOwnPlaylist(stage.Store, kTitle, entries);
    // A second store over the same folder shows that the list loads from what was written there.
    FileSettingsStore fresh(stage.folder.Path(), stage.diagnostics);
    EXPECT_EQ(LoadOwnPlaylist(fresh, kTitle), entries);
}

} // namespace
} // namespace ss::test
