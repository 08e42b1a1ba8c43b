// The record of downloaded updates in the settings, and the items the updates become.
#include "online/stored_updates.h"
#include "online/update_item.h"
#include "settings/file_settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace ss {
namespace {

namespace fs = std::filesystem;

class StoredUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override { fs::remove_all(dir_); }
    void TearDown() override { fs::remove_all(dir_); }

    TUpdateCommand Update(const std::string& url)
    {
        TUpdateCommand u;
        u.Url = url;
        u.FileName = UpdateFileName(url);
        u.Caption = "caption of " + url;
        u.LabelPosition = "center";
        u.FontColor = "#102030";
        u.LabelX = "7";
        u.LabelY = "8";
        u.FontBg = "#405060";
        u.Transparent = true;
        u.Antialiased = false;
        u.Shadow = true;
        u.FontName = "Serif";
        u.Italic = false;
        u.Bold = true;
        u.FontSize = "12";
        u.ImageSize = "none";
        u.Position = "random";
        return u;
    }

    fs::path dir_ = fs::temp_directory_path() / ("ss-stored-updates-" + std::to_string(getpid()));
    std::ostringstream log_;
    FileSettingsStore store_{dir_, log_};
    const std::string key_ = UpdatesKeyPath("Show");
};

TEST_F(StoredUpdatesTest, EveryValueRoundTripsUnderItsName)
{
    EXPECT_EQ(key_, "\\Software\\Pavilux\\Show\\Updates");
    const TUpdateCommand u = Update("http://h/a.jpg");
    StoreUpdate(store_, key_, 0, u, "a.jpg", "/data/Show/a.jpg");
    EXPECT_EQ(store_.ValueNames(key_),
              (std::vector<std::string>{"active0", "url0", "caption0", "labelposition0", "fontcolor0", "labelx0",
                                        "labely0", "labelbg0", "labeltransparent0", "labelantialiased0", "labelshadow0",
                                        "fontname0", "fontsize0", "fontitalic0", "fontbold0", "imagesize0", "imagepos0",
                                        "fname0", "fullfname0"}));
    EXPECT_EQ(ReadInteger(store_, key_, "labelantialiased0"), 0);
    EXPECT_EQ(ReadInteger(store_, key_, "labelshadow0"), 1);
    const std::vector<StoredUpdate> stored = ReadStoredUpdates(store_, key_);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Update, u);
    EXPECT_TRUE(stored[0].Active);
    EXPECT_EQ(stored[0].FileName, "a.jpg");
    EXPECT_EQ(stored[0].FullPath, "/data/Show/a.jpg");
}

TEST_F(StoredUpdatesTest, SlotsRetirementAndTheEndOfTheList)
{
    StoreUpdate(store_, key_, 0, Update("http://h/a.jpg"), "a.jpg", "/x/a.jpg");
    StoreUpdate(store_, key_, 1, Update("http://h/b.jpg"), "b.jpg", "/x/b.jpg");
    // A gap ends the list: number 3 is never read.
    StoreUpdate(store_, key_, 3, Update("http://h/d.jpg"), "d.jpg", "/x/d.jpg");
    EXPECT_EQ(StoredUpdateSlot(store_, key_, "http://h/b.jpg"), 1);
    EXPECT_EQ(StoredUpdateSlot(store_, key_, "http://h/B.jpg"), 2) << "a slot is found by the exact address";
    EXPECT_EQ(StoredUpdateSlot(store_, key_, "http://h/d.jpg"), 2);

    RetireStoredUpdate(store_, key_, "HTTP://H/B.JPG");
    RetireStoredUpdate(store_, key_, "http://h/d.jpg");  // beyond the end: not touched
    const std::vector<StoredUpdate> stored = ReadStoredUpdates(store_, key_);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored[0].Active);
    EXPECT_FALSE(stored[1].Active);
    EXPECT_EQ(ReadInteger(store_, key_, "active3"), 1);

    // A value of the wrong type ends the list as a missing one does.
    store_.WriteValue(key_, "active1", std::string("yes"));
    EXPECT_EQ(ReadStoredUpdates(store_, key_).size(), 1u);
    EXPECT_TRUE(ReadStoredUpdates(store_, UpdatesKeyPath("Other")).empty());
}

TEST(UpdateItem, ValuesBecomeTheItemsLabelAndSizeMode)
{
    TUpdateCommand u;
    u.Caption = std::string(300, 'c');
    u.FontName = "Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD";  // e-acute and the euro sign exist in the code page
    u.LabelPosition = "  Bottom-Right ";
    u.FontColor = "#FF0000";
    u.FontBg = "#00ff80";
    u.LabelX = "2000";
    u.LabelY = "1000";
    u.FontSize = "abc";
    u.Italic = true;
    u.Bold = false;
    u.Transparent = false;
    u.Antialiased = u.Shadow = true;
    u.ImageSize = "NONE";
    u.Position = "Random";
    const ItemRecord r = UpdateItemRecord(u, ".jpeg2");
    EXPECT_EQ(r.Extension, ".jpeg");
    EXPECT_EQ(r.labelposition, 4);
    EXPECT_EQ(r.fontcolor, 0x0000FFu);
    EXPECT_EQ(r.labelbg, 0x80FF00u);
    EXPECT_EQ(r.labelx, 50);
    EXPECT_EQ(r.labely, 1000);
    EXPECT_EQ(r.fontsize, -1);
    EXPECT_EQ(r.caption, std::string(250, 'c'));
    EXPECT_EQ(r.fontname, "Caf\xE9 \x80 ?");
    EXPECT_EQ(r.LabelStyle, 4);
    EXPECT_EQ(r.labeltransparent, 0);
    EXPECT_EQ(r.labelantialiased, 1);
    EXPECT_EQ(r.labelshadow, 1);
    EXPECT_EQ(r.ItemSizeMode, 3);
    EXPECT_EQ(r.Duration, -1);
    EXPECT_EQ(r.MaskIndex, -1);
    EXPECT_EQ(r.SoundIndex, -1);
    EXPECT_EQ(r.ItemEffectSpeed, -1);
    EXPECT_EQ(r.DataOffset, 0);
}

TEST(UpdateItem, WordsAndNumbersOfTheValues)
{
    for (auto [word, position] : {std::pair{"top-left", 0},
                                  {"top-right", 1},
                                  {"top-center", 2},
                                  {"bottom-left", 3},
                                  {"bottom-center", 5},
                                  {"CENTER", 6},
                                  {"middle", 3},
                                  {"", 3}})
        EXPECT_EQ(UpdateLabelPosition(word), position) << word;
    for (auto [text, colour] : {std::pair{"#0000FF", 0xFF0000u},
                                {"x123456", 0x563412u},
                                {"#12345", 0xFFFFFFu},
                                {"#GG0000", 0xFFFFFFu},
                                {"#-12345", 0xFFFFFFu},
                                {"", 0xFFFFFFu},
                                {"#1234567", 0xFFFFFFu}})
        EXPECT_EQ(UpdateColour(text), colour) << text;
    for (auto [text, offset] : {std::pair{"0", 0},
                                {"1000", 1000},
                                {"1001", 50},
                                {"-1", 50},
                                {"12px", 50},
                                {"", 50},
                                {"99999999999", 50},
                                {"+7", 7}})
        EXPECT_EQ(UpdateLabelOffset(text), offset) << text;
    struct Size {
        const char* ImageSize;
        const char* Position;
        int Mode;
    };
    for (const Size& s : {Size{"fit", "random", 0}, Size{"Stretch", "", 1}, Size{"none", "centre", 2},
                          Size{"fitbig", "", 4}, Size{"fitbig", "RANDOM", 5}, Size{"zoom", "random", -1}})
        EXPECT_EQ(UpdateSizeMode(s.ImageSize, s.Position), s.Mode) << s.ImageSize << " " << s.Position;
}

}  // namespace
}  // namespace ss
