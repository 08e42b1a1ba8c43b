/*
 * Checks PlaylistEditor over a RecordingPlayer, which records the calls the editor makes to it as
 * strings. The tests follow how the selection moves when entries are loaded, removed, added or
 * moved, where the file dialog's folder is remembered, and that Play hands the player only a file
 * that exists.
 */
#include "config/playlist_editor.h"
#include "config_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ss::test {
namespace {

// Removing the last entry selects the new last one, and removing any other selects the entry that
// moved into its place. Once the list is empty the selection is -1 and the list buttons are
// disabled.
TEST(PlaylistEditor, RemovingKeepsASelectionUntilTheListIsEmpty)
{
    RecordingPlayer player;
    PlaylistEditor editor(player);
    editor.Load({"/a", "/b", "/c"});
    EXPECT_EQ(editor.Selected(), 0);
    editor.Select(2);
    editor.Remove();
    EXPECT_EQ(editor.Entries(), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(editor.Selected(), 1) << "the new last entry";
    editor.Select(0);
    editor.Remove();
    EXPECT_EQ(editor.Selected(), 0) << "the entry that moved up";
    editor.Remove();
    EXPECT_EQ(editor.Selected(), -1);
    EXPECT_FALSE(editor.ListButtonsEnabled());
    editor.Remove();  // nothing selected: nothing happens
    editor.Load({});
    EXPECT_FALSE(editor.ListButtonsEnabled());
}

// Added files keep the dialog's order, with no sorting, after the entries already there. The
// folder of the added files becomes InitialFolder, and an empty add leaves it unchanged.
TEST(PlaylistEditor, AddAppendsInTheDialogsOrderAndRemembersTheFolder)
{
    RecordingPlayer player;
    PlaylistEditor editor(player);
    editor.Load({"/old.mid"});
    editor.Add({"/music/5.mp3", "/music/1.mp3", "/music/4.wav", "/music/2.mid", "/music/3.wma"});
    EXPECT_EQ(editor.Entries(), (std::vector<std::string>{"/old.mid", "/music/5.mp3", "/music/1.mp3", "/music/4.wav",
                                                          "/music/2.mid", "/music/3.wma"}));
    EXPECT_EQ(editor.InitialFolder(), "/music");
    EXPECT_EQ(editor.Selected(), 0);
    editor.Add({});  // a cancelled dialog
    EXPECT_EQ(editor.InitialFolder(), "/music");
    editor.RemoveAll();
    EXPECT_TRUE(editor.Entries().empty());
    editor.Add({"/x/y.mp3"});
    EXPECT_EQ(editor.Selected(), 0);
}

// Load selects entry 0, so MoveUp at the top changes nothing. Two MoveDowns carry /a to the end
// with the selection following it, and a further MoveDown at the bottom changes nothing.
TEST(PlaylistEditor, UpAndDownMoveTheSelectedEntryWithinTheList)
{
    RecordingPlayer player;
    PlaylistEditor editor(player);
    editor.Load({"/a", "/b", "/c"});
    editor.MoveUp();
    EXPECT_EQ(editor.Entries(), (std::vector<std::string>{"/a", "/b", "/c"}));
    editor.MoveDown();
    editor.MoveDown();
    EXPECT_EQ(editor.Entries(), (std::vector<std::string>{"/b", "/c", "/a"}));
    EXPECT_EQ(editor.Selected(), 2);
    editor.MoveDown();
    EXPECT_EQ(editor.Selected(), 2);
    editor.MoveUp();
    EXPECT_EQ(editor.Entries(), (std::vector<std::string>{"/b", "/a", "/c"}));
    EXPECT_EQ(editor.Selected(), 1);
}

// A missing file and a folder are both refused without any call to the player, and neither entry
// is removed. A good play is preceded by a close, and Stop sends another.
TEST(PlaylistEditor, OnlyFilesThatExistArePlayed)
{
    PanelStage stage;
    const std::string song = stage.File("song.mp3");
    // A few bytes are written so that the file exists on disk.
    std::ofstream(song) << "ID3";
    RecordingPlayer player;
    PlaylistEditor editor(player);
    editor.Load({stage.File("gone.mp3"), stage.Folder.string(), song});
    EXPECT_FALSE(editor.Play()) << "a deleted file";
    editor.Select(1);
    EXPECT_FALSE(editor.Play()) << "a folder";
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(editor.Entries().size(), 3u);
    editor.Select(2);
    EXPECT_TRUE(editor.Play());
    editor.Stop();
    EXPECT_EQ(player.calls, (std::vector<std::string>{"close", "play " + song, "close"}));
}

}  // namespace
}  // namespace ss::test
