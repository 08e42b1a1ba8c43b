/*
 * Tests how an own playlist is loaded from and saved to a file settings store, under the settings
 * key for a title joined with the playlist subkey. Each test gets its own temporary folder and
 * store, so values written in one test never reach another.
 */
#include "sound/own_playlist.h"

#include "settings/file_settings_store.h"
#include "settings/saver_settings.h"
#include "settings/temp_folder.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

constexpr const char* kTitle = "Show";

class OwnPlaylist : public ::testing::Test {
protected:
    test::TempFolder folder_;
    FileSettingsStore store_{folder_.Path()};
    // The key the playlist functions are expected to use for kTitle, so the tests can write and
    // inspect it directly.
    std::string key_ = SettingsKeyPath(kTitle) + std::string(kPlayListSubKey);
};

TEST_F(OwnPlaylist, ReadingStopsAtTheFirstMissingNumber)
{
    store_.WriteValues(key_, {{"item0", std::string("/m/a.mp3")},
                              {"item1", std::string("")},
                              {"item3", std::string("/m/d.mp3")},
                              {"item2x", std::string("/m/x.mp3")}});
    // item1 is empty but is still read; reading then ends at the missing item2, so item3 and the
    // misnamed item2x are never reached.
    EXPECT_EQ(LoadOwnPlaylist(store_, kTitle), (std::vector<std::string>{"/m/a.mp3", ""}));
}

TEST_F(OwnPlaylist, MissingKeyIsAnEmptyListAndStaysMissing)
{
    EXPECT_TRUE(LoadOwnPlaylist(store_, kTitle).empty());
    // Loading must not create the key.
    EXPECT_FALSE(store_.KeyExists(key_));
}

TEST_F(OwnPlaylist, ANumberWhereAPathBelongsIsAnEmptyEntry)
{
    store_.WriteValues(key_, {{"item0", int32_t(5)}, {"item1", std::string("/m/b.mid")}});
    // The integer keeps position 0 as an empty string rather than ending the list.
    EXPECT_EQ(LoadOwnPlaylist(store_, kTitle), (std::vector<std::string>{"", "/m/b.mid"}));
}

TEST_F(OwnPlaylist, SavingAShorterListDeletesOnlyTheNextNumber)
{
    SaveOwnPlaylist(store_, kTitle, {"1", "2", "3", "4", "5"});
    SaveOwnPlaylist(store_, kTitle, {"one", "two"});
    EXPECT_EQ(LoadOwnPlaylist(store_, kTitle), (std::vector<std::string>{"one", "two"}));
    // Saving two over five deletes only item2, which is enough to end loading; item3 and item4
    // keep the older values.
    EXPECT_FALSE(store_.ReadValue(key_, "item2"));
    EXPECT_EQ(ReadString(store_, key_, "item3"), "4");
    EXPECT_EQ(ReadString(store_, key_, "item4"), "5");
}

}  // namespace
}  // namespace ss
