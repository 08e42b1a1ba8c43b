// The panel's dialog driven by clicks and keys: what it shows, what closing stores, the rules that
// hide and guard controls, the addresses it opens and the live effect preview.

#include "dialog_fixture.h"

#include "common/test_pictures.h"
#include "config/banner_picture.h"
#include "config/preview_pictures.h"
#include "platform/qt/config/window_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ss::test {
namespace {

// Integer setting under the panel key, as an optional compared directly with plain numbers below.
std::optional<int32_t> Stored(OpenDialog& d, const char* name)
{
    return ReadInteger(d.stage.Store, kPanelKey, name);
}

// Each click flips a default or picks a radio button. The expectations show the mapping: rbMixed
// stores DisplayOrder 2 and rbSizeNone stores Stretch 3. Mute goes to 1, ExitMouseMove to 0, and
// ExitESC keeps its 1.
TEST(ConfigDialog, ChangedSettingsAreStoredWithTheirTypesWhenClosed)
{
    OpenDialog d;
    auto* seconds = d.Find<QSpinBox>("edSeconds");
    ASSERT_TRUE(seconds);
    EXPECT_EQ(seconds->value(), 5);
    EXPECT_EQ(seconds->maximum(), 1000);
    // With focus and the text selected, typing "12" replaces the 5 instead of appending to it.
    seconds->setFocus();
    seconds->selectAll();
    QTest::keyClicks(seconds, "12");
    d.Click("rbMixed");
    d.Click("rbSizeNone");
    d.Click("rbPosRandom");
    d.Click("cbMute");
    d.Click("cbExitMouseMove");
    d.Find<QSlider>("tbEffectSpeed")->setValue(9);
    auto* effects = d.Find<QListWidget>("lbEffects");
    // The list holds 120 effects, and row 4 is the fifth effect.
    ASSERT_EQ(effects->count(), 120);
    EXPECT_EQ(effects->item(4)->text(), "Slide From Left");
    EXPECT_EQ(effects->item(4)->checkState(), Qt::Checked) << "the package's effects 5 and 115";
    // Select None clears every row, so only the two rows checked next reach the stored Effect
    // string.
    d.Click("btnSelectNone");
    effects->item(119)->setCheckState(Qt::Checked);
    effects->item(2)->setCheckState(Qt::Checked);
    d.Click("btnClose");
    // Close hides the dialog and saves it.
    EXPECT_FALSE(d.dialog->isVisible());

    EXPECT_EQ(Stored(d, "Seconds"), 12);
    EXPECT_EQ(Stored(d, "DisplayOrder"), 2);
    EXPECT_EQ(Stored(d, "Stretch"), 3);
    EXPECT_EQ(Stored(d, "Mute"), 1);
    EXPECT_EQ(Stored(d, "ExitMouseMove"), 0);
    EXPECT_EQ(Stored(d, "ExitESC"), 1);
    EXPECT_EQ(Stored(d, "EffectSpeed"), 9);
    EXPECT_EQ(ReadString(d.stage.Store, kPanelKey, "Effect"), std::string("\x03\x78", 2));
    // Every setting is written, not just the changed ones, so the value count equals
    // kSaverSettings.
    EXPECT_EQ(d.stage.Store.ValueNames(kPanelKey).size(), kSaverSettings.size());

    // The next opening shows it all again; choosing another size disables the position.
    d.Reopen();
    EXPECT_EQ(d.Find<QSpinBox>("edSeconds")->value(), 12);
    EXPECT_TRUE(d.Find<QRadioButton>("rbSizeNone")->isChecked());
    EXPECT_TRUE(d.Find<QRadioButton>("rbPosRandom")->isChecked());
    // Position stays enabled with rbSizeNone.
    EXPECT_TRUE(d.Find<QGroupBox>("gbPosition")->isEnabled());
    d.Click("rbSizeResize");
    EXPECT_FALSE(d.Find<QGroupBox>("gbPosition")->isEnabled());
    // Closing through the window also saves: rbSizeResize is stored as Stretch 0.
    d.dialog->close();
    EXPECT_EQ(Stored(d, "Stretch"), 0);
}

// Each pass builds its own OpenDialog, so both keys start from DesktopStart 0. The click turns it
// to 1 and gives the box focus for the key.
TEST(ConfigDialog, EnterAndEscapeBothCloseAndSave)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        OpenDialog d;
        d.Click("cbDesktop");
        QTest::keyClick(d.Find<QCheckBox>("cbDesktop"), key);
        EXPECT_FALSE(d.dialog->isVisible()) << key;
        EXPECT_EQ(Stored(d, "DesktopStart"), 1) << key;
    }
}

// Alt+K toggles cbExitKeyboard from checked to unchecked; qWaitFor allows up to a second for the
// shortcut to act. Alt+D goes through a label to its buddy spin box.
TEST(ConfigDialog, MnemonicsReachTheControls)
{
    OpenDialog d;
    d.Find<QTabWidget>("PageControl")->setCurrentIndex(int(PanelTab::Behavior));
    QTest::keyClick(d.dialog.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.Find<QCheckBox>("cbExitKeyboard")->isChecked(); }, 1000));
    d.Find<QTabWidget>("PageControl")->setCurrentIndex(int(PanelTab::General));
    QTest::keyClick(d.dialog.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(d.Find<QSpinBox>("edSeconds")->hasFocus()) << "the label's mnemonic focuses its spin edit";

    d.Find<QTabWidget>("PageControl")->setCurrentIndex(int(PanelTab::Effects));
    auto* effects = d.Find<QListWidget>("lbEffects");
    effects->setFocus();
    // Space toggles the current row, here row 9.
    effects->setCurrentRow(9);
    QTest::keyClick(effects, Qt::Key_Space);
    EXPECT_EQ(effects->item(9)->checkState(), Qt::Checked);
    d.dialog->close();
    EXPECT_EQ(ReadString(d.stage.Store, kPanelKey, "Effect"), std::string("\x05\x0A\x73", 3));
}

// After the four clicks the keyboard box is still checked, because unchecking it would leave no
// exit condition. Once Escape is checked again, the keyboard box can be cleared.
TEST(ConfigDialog, TheLastExitConditionStaysChecked)
{
    OpenDialog d;
    for (const char* box : {"cbExitMouseMove", "cbExitMouseButton", "cbExitEscape", "cbExitKeyboard"})
        d.Click(box);
    EXPECT_TRUE(d.Find<QCheckBox>("cbExitKeyboard")->isChecked());
    d.Click("cbExitEscape");
    d.Click("cbExitKeyboard");
    EXPECT_FALSE(d.Find<QCheckBox>("cbExitKeyboard")->isChecked());
    d.dialog->close();
    EXPECT_EQ(Stored(d, "ExitKeyboard"), 0);
    EXPECT_EQ(Stored(d, "ExitESC"), 1);
}

// The header hides the Position tab. With one melody, no named data, no RSS address and no media
// updates, the expected visibility by tab index also hides the sixth tab, the playlist controls,
// the website button and the dual-monitor group. Only cbLoop is left on the Sound tab.
TEST(ConfigDialog, ThePackageHidesTabsButtonsAndOptions)
{
    PackageContents c = PanelContents();
    c.Header.HidePositionTab = true;
    c.Header.AllowCustomPlaylist = false;
    c.Melodies.resize(1);
    c.NamedData.clear();
    c.Texts.RssUrl.clear();
    c.Header.MediaUpdatesEnabled = false;
    OpenDialog one(c, 1);
    auto* pages = one.Find<QTabWidget>("PageControl");
    const std::vector<bool> shown = {true, false, true, true, true, false};
    for (int tab = 0; tab < pages->count(); ++tab)
        EXPECT_EQ(pages->isTabVisible(tab), shown[size_t(tab)]) << tab;
    EXPECT_TRUE(one.Find<QPushButton>("btnWebsite")->isHidden());
    EXPECT_TRUE(one.Find<QGroupBox>("gbDualMonitor")->isHidden());
    for (const char* hidden : {"rbPlayMyOwn", "rbPlayBuiltIn", "btnPlaylistEditor", "cbShuffle", "cbPlayOneRandom"})
        EXPECT_TRUE(one.Find<QWidget>(hidden)->isHidden()) << hidden;
    EXPECT_FALSE(one.Find<QWidget>("cbLoop")->isHidden());

    PackageContents web = PanelContents();
    web.Texts.WebsiteUrl = "www.example.com";
    // A website address shows its button, and two monitors show the dual-monitor group.
    OpenDialog two(web, 2);
    EXPECT_FALSE(two.Find<QPushButton>("btnWebsite")->isHidden());
    EXPECT_FALSE(two.Find<QGroupBox>("gbDualMonitor")->isHidden());
}

// With all six tabs hidden, no page widget shows. The Close button still works and still writes
// every setting.
TEST(ConfigDialog, APackageHidingEveryTabLeavesTheButtons)
{
    PackageContents c = PanelContents();
    c.Header.HideGeneralTab = c.Header.HidePositionTab = c.Header.HideEffectsTab = true;
    c.Header.HideSoundTab = c.Header.HideBehaviorTab = c.Header.HideFeaturesTab = true;
    OpenDialog d(c);
    auto* pages = d.Find<QTabWidget>("PageControl");
    for (int tab = 0; tab < pages->count(); ++tab) {
        EXPECT_FALSE(pages->isTabVisible(tab)) << tab;
        EXPECT_FALSE(pages->widget(tab)->isVisible()) << "no hidden tab's controls show: " << tab;
    }
    d.Click("btnClose");
    EXPECT_EQ(d.stage.Store.ValueNames(kPanelKey).size(), kSaverSettings.size());
}

// The design sizes are a minimum: whatever the font, the window is at least that large and no
// caption is cut.
TEST(ConfigDialog, EveryCaptionFitsItsControl)
{
    OpenDialog d;
    EXPECT_GE(d.dialog->width(), 577);
    EXPECT_GE(d.dialog->height(), 409 - 15 - 73);
    // Only buttons with a caption are checked; each must be at least as wide as its size hint.
    for (QAbstractButton* button : d.dialog->findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
        }
    }
}

// The first close writes the values file, which is found by its name anywhere under the settings
// folder. It is then overwritten with an integer that does not parse. A fresh store and panel must
// show lblSettingsProblem, and closing must leave the file byte for byte as it was.
TEST(ConfigDialog, UnreadableSettingsAreShownAndKeptAsTheyAre)
{
    OpenDialog d;
    d.dialog->close();
    std::filesystem::path values;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(d.stage.Folder / "settings"))
        if (entry.path().filename() == FileSettingsStore::kValuesFileName)
            values = entry.path();
    std::ofstream(values, std::ios::trunc) << "Seconds=int:many\n";
    FileSettingsStore fresh(d.stage.Folder / "settings", d.stage.Diagnostics);
    ConfigPanel panel(d.package, fresh, 1, d.stage.Diagnostics);
    ConfigDialog dialog(panel, Bitmap32(), d.sound);
    dialog.show();
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("lblSettingsProblem"));
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->isVisible());
    dialog.close();
    std::ifstream in(values);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Seconds=int:many\n");
}

TEST(ConfigDialog, OnlyWebAddressesAreOpened)
{
    OpenedAddresses addresses;
    PackageContents c = PanelContents();
    c.Texts.WebsiteUrl = "www.example.com/shows";
    c.Texts.BannerLinkUrl = "file:///etc/passwd";
    c.Banner = Bmp(60, 20, [](int, int) { return 0x204080u; });
    OpenDialog d(c);
    d.Click("btnWebsite");
    ASSERT_EQ(addresses.opened.size(), 1u);
    EXPECT_EQ(addresses.opened[0].toString(), "http://www.example.com/shows");
}

// OpenDialog passes an empty Bitmap32, so the dialog is rebuilt with the package banner loaded at
// LargestBanner's size. The old dialog is reset first.
TEST(ConfigDialog, BannerLinkOpensOnAClick)
{
    OpenedAddresses addresses;
    PackageContents c = PanelContents();
    c.Texts.BannerLinkUrl = "HTTPS://Example.com/Banner";
    c.Banner = Bmp(60, 20, [](int, int) { return 0x204080u; });
    OpenDialog d(c);
    d.dialog.reset();
    d.dialog = std::make_unique<ConfigDialog>(
        *d.panel,
        LoadBannerPicture(d.package, ConfigDialog::LargestBanner().width(), ConfigDialog::LargestBanner().height()),
        d.sound);
    d.dialog->show();
    auto* banner = d.Find<QLabel>("imgBanner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(banner->pixmap().toImage().pixel(banner->pixmap().width() / 2, 10), 0xFF204080u);
    d.ClickWidget(banner);
    ASSERT_EQ(addresses.opened.size(), 1u);
    // Scheme and host come back lowercased, while the path keeps its case.
    EXPECT_EQ(addresses.opened[0].toString(), "https://example.com/Banner");
}

// The preview starts on the evening picture. A click 20 px right of row 7's centre selects the row
// without touching its check box. The wait, up to 3 s, ends on the day picture and records whether
// any frame in between was neither picture.
TEST(ConfigDialog, EffectPreviewPlaysTheClickedEffect)
{
    OpenDialog d;
    auto* list = d.Find<QListWidget>("lbEffects");
    auto* preview = d.Find<QLabel>("ImgPreviewTrans");
    const QImage evening = ToQImage(EveningPicture());
    const QImage day = ToQImage(DayPicture());
    EXPECT_EQ(preview->pixmap().toImage(), evening);
    d.Find<QTabWidget>("PageControl")->setCurrentIndex(int(PanelTab::Effects));
    const QRect row = list->visualItemRect(list->item(7));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center() + QPoint(20, 0));
    EXPECT_EQ(list->currentRow(), 7);
    EXPECT_EQ(list->item(7)->checkState(), Qt::Unchecked) << "a click on the name does not check it";
    bool between = false;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage shown = preview->pixmap().toImage();
            between = between || (shown != evening && shown != day);
            return shown == day;
        },
        3000));
    EXPECT_TRUE(between) << "frames of the transition were shown";
}

}  // namespace
}  // namespace ss::test
