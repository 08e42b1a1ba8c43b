// Caption translation reaches every window: the panel, its About box and the playlist editor.

#include "dialog_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ss::test {
namespace {

// A missing button yields "<missing>", so the comparison fails with a readable value instead of a
// null dereference.
QString TextOf(QWidget& window, const char* name)
{
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    return button ? button->text() : QStringLiteral("<missing>");
}

// Captions are CRLF lines in groups headed "Screen Saver" and "Exit Banner", each followed by
// Name=Value pairs. Only the Screen Saver group applies, so btnWebsite keeps "Website..." and
// Sound keeps its design text. The About caption gets the "..." appended. Each literal is split
// after a \x escape because the following letters are hex digits and would join the escape.
TEST(DialogCaptions, TranslationsUnderTheScreenSaverGroupRenameEveryWindow)
{
    PackageContents c = PanelContents();
    c.Texts.Captions = "Screen Saver\r\nClose=Schlie\xDF"
                       "en\r\nAbout=\xDC"
                       "ber\r\nGeneral=Allgemein\r\n"
                       "Exit Banner\r\nWebsite=Not for us\r\n";
    c.Texts.WebsiteUrl = "www.example.com";
    c.Texts.AboutText = "<b>not markup</b>";
    OpenDialog d(c);
    EXPECT_EQ(TextOf(*d.dialog, "btnClose"), QStringLiteral("Schließen"));
    EXPECT_EQ(TextOf(*d.dialog, "btnAbout"), QStringLiteral("Über..."));
    EXPECT_EQ(TextOf(*d.dialog, "btnWebsite"), QStringLiteral("Website..."));
    auto* pages = d.Find<QTabWidget>("PageControl");
    EXPECT_EQ(pages->tabText(int(PanelTab::General)), QStringLiteral("Allgemein"));
    EXPECT_EQ(pages->tabText(int(PanelTab::Sound)), QStringLiteral("Sound"));

    QString aboutTitle, aboutClose, aboutText;
    // The handler is set before the click because Click does not return until the modal About box
    // closes; Return closes it. AboutText must show as plain text, not markup.
    OnNextModal([&](QWidget& about) {
        aboutTitle = about.windowTitle();
        aboutClose = TextOf(about, "btnAboutClose");
        aboutText = about.findChild<QLabel*>(QStringLiteral("lblAboutText"))->text();
        QTest::keyClick(&about, Qt::Key_Return);
    });
    d.Click("btnAbout");
    EXPECT_EQ(aboutTitle, QStringLiteral("Über"));
    EXPECT_EQ(aboutClose, QStringLiteral("Schließen"));
    EXPECT_EQ(aboutText, QStringLiteral("<b>not markup</b>"));

    QString editorTitle, editorClose;
    // The editor's title stays "My Playlist", while its close button takes the translation; Escape
    // closes it.
    OnNextModal([&](QWidget& editor) {
        editorTitle = editor.windowTitle();
        editorClose = TextOf(editor, "btnPlaylistClose");
        QTest::keyClick(&editor, Qt::Key_Escape);
    });
    d.Click("btnPlaylistEditor");
    EXPECT_EQ(editorTitle, QStringLiteral("My Playlist"));
    EXPECT_EQ(editorClose, QStringLiteral("Schließen"));
}

// With no captions, the design texts and kPanelTitle show.
TEST(DialogCaptions, WithoutCaptionsTheDesignTextsShow)
{
    OpenDialog d;
    EXPECT_EQ(TextOf(*d.dialog, "btnClose"), QStringLiteral("Close"));
    EXPECT_EQ(TextOf(*d.dialog, "btnAbout"), QStringLiteral("About..."));
    EXPECT_EQ(d.dialog->windowTitle(), QString::fromLatin1(kPanelTitle));
}

}  // namespace
}  // namespace ss::test
