// The playlist editor opened from the Sound tab: its buttons, its message for a missing file, and
// the own playlist it leaves in the store however it is closed.

#include "dialog_fixture.h"

#include "sound/own_playlist.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace ss::test {
namespace {

void ClickIn(QWidget& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(PlaylistDialog, EditsRoundTripThroughTheStore)
{
    std::vector<std::string> asked;  // the folders the file dialog started in
    std::string song;
    OpenDialog d(PanelContents(), 1, [&](QWidget*, const std::string& folder) {
        asked.push_back(folder);
        return std::vector<std::string>{song, "/gone/b.mid", "/gone/c.wav"};
    });
    song = d.stage.File("a song.mp3");
    std::ofstream(song) << "ID3";
    SaveOwnPlaylist(d.stage.Store, kPanelTitle, {"/old/first.mp3"});

    QString missingText;
    bool stopEnabledBefore = true;
    OnNextModal([&](QWidget& editor) {
        auto* list = editor.findChild<QListWidget*>(QStringLiteral("lbMelodies"));
        EXPECT_EQ(list->count(), 1);
        ClickIn(editor, "btnMelodyDelAll");
        stopEnabledBefore = editor.findChild<QPushButton*>(QStringLiteral("btnStop"))->isEnabled();
        ClickIn(editor, "btnMelodyAdd");
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 0);
        ClickIn(editor, "btnMelodyDown");  // the song is now second
        list->setCurrentRow(2);
        ClickIn(editor, "btnMelodyUp");  // c.wav before the song
        OnNextModal([&](QWidget& box) {
            missingText = static_cast<QMessageBox&>(box).text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        ClickIn(editor, "btnPlay");  // c.wav does not exist
        list->setCurrentRow(2);
        ClickIn(editor, "btnPlay");  // the song does: no message
        list->setCurrentRow(2);
        ClickIn(editor, "btnMelodyDelete");
        QTest::keyClick(&editor, Qt::Key_Escape);
    });
    d.Click("btnPlaylistEditor");

    EXPECT_FALSE(stopEnabledBefore) << "an empty list disables its buttons";
    EXPECT_EQ(asked, std::vector<std::string>{""});
    EXPECT_EQ(missingText, QStringLiteral("Specified file does not exist."));
    EXPECT_EQ(d.sound.calls, (std::vector<std::string>{"close", "play " + song}));
    EXPECT_EQ(LoadOwnPlaylist(d.stage.Store, kPanelTitle), (std::vector<std::string>{"/gone/b.mid", "/gone/c.wav"}));
}

}  // namespace
}  // namespace ss::test
