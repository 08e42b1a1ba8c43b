/*
 * Builds the six pages of the configuration tabs and returns the controls the dialog reads and
 * writes, gathered in a ConfigTabs. Each Build function adds one page as the next tab and places
 * its groups and rows through the shared DesignLayout in design pixels. Each records only the
 * widgets the dialog needs directly; the rest are reached later by object name. Widgets are made
 * without captions, which are applied by object name afterwards; the one exception is the
 * dual-monitor title.
 */
#include "platform/qt/config/config_tabs.h"

#include "config/preview_pictures.h"
#include "platform/qt/config/design_layout.h"
#include "settings/stretch.h"
#include "trans/effect_catalogue.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace ss {
namespace {

// Design pixels inside a tab page: groups span the page with an 8-pixel margin, their rows
// 22 pixels apart.
constexpr int kGroupLeft = 8;
constexpr int kGroupWidth = 423;
constexpr int kRowLeft = 12;
constexpr int kRowWidth = 398;
// A row height of 17, with rows 22 apart, leaves 5 pixels between rows: rows sit at 20, 42, 64 and
// 86.
constexpr int kRowHeight = 17;

// Captions come from the caption list (window_captions.h), translated or not.
template <typename T>
T* Make(QWidget* parent, const char* name)
{
    // The object name is the key by which captions and the yes/no bindings later find the widget.
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QWidget* Page(QTabWidget& tabs, const char* name)
{
    // Made without a parent; addTab reparents the page to the tab widget, which then owns it.
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    // The title is left empty; the captions fill it in by the page's name.
    tabs.addTab(page, QString());
    return page;
}

QGroupBox* Group(DesignLayout& layout, QWidget* page, const char* name, int top, int height)
{
    auto* group = Make<QGroupBox>(page, name);
    // Only top and height vary; every group is 423 pixels wide at x 8.
    layout.Place(group, kGroupLeft, top, kGroupWidth, height);
    return group;
}

template <typename T>
T* Row(DesignLayout& layout, QWidget* group, const char* name, int top)
{
    auto* row = Make<T>(group, name);
    layout.Place(row, kRowLeft, top, kRowWidth, kRowHeight);
    return row;
}

void BuildGeneral(ConfigTabs& t, QTabWidget& tabs, DesignLayout& layout)
{
    QWidget* page = t.pages[size_t(PanelTab::General)] = Page(tabs, "tsGeneral");
    QGroupBox* duration = Group(layout, page, "gbDuration", 8, 53);
    auto* displayFor = Make<QLabel>(duration, "lblDisplayFor");
    layout.Place(displayFor, kRowLeft, 24, 150, kRowHeight);
    t.seconds = Make<QSpinBox>(duration, "edSeconds");
    layout.Place(t.seconds, 165, 20, 60, 22);
    // The label's mnemonic, when its caption has one, moves focus to the spin box.
    displayFor->setBuddy(t.seconds);
    layout.Place(Make<QLabel>(duration, "lblSeconds"), 232, 24, 100, kRowHeight);

    QGroupBox* order = Group(layout, page, "gbOrder", 68, 93);
    // Indexes 0, 1 and 2 are sequential, random and mixed; the dialog reads each index as an
    // ItemOrder.
    t.order = {Row<QRadioButton>(layout, order, "rbSequential", 20), Row<QRadioButton>(layout, order, "rbRandom", 42),
               Row<QRadioButton>(layout, order, "rbMixed", 64)};

    QGroupBox* startup = Group(layout, page, "gbStartup", 168, 49);
    Row<QCheckBox>(layout, startup, "cbDesktop", 20);
}

void BuildPosition(ConfigTabs& t, QTabWidget& tabs, DesignLayout& layout)
{
    QWidget* page = t.pages[size_t(PanelTab::Position)] = Page(tabs, "tsPosition");
    t.sizeGroup = Group(layout, page, "gbSize", 8, 149);
    const auto size = [&](const char* name, int top, ItemSize value) {
        return std::pair(Row<QRadioButton>(layout, t.sizeGroup, name, top), int(value));
    };
    // The list is not in screen order: each pair keeps a radio with its ItemSize as an int, and
    // the y values place them top to bottom as resize, shrink-if-too-big, fill, stretch and none.
    t.sizes = {size("rbSizeResize", 20, ItemSize::ResizeToFit), size("rbSizeStretch", 86, ItemSize::Stretch),
               size("rbSizeNone", 108, ItemSize::KeepSize), size("rbSizeResizeBig", 42, ItemSize::ShrinkIfTooBig),
               size("rbSizeFill", 64, ItemSize::Fill)};
    auto* note = Make<QLabel>(t.sizeGroup, "lblAspectNote");
    layout.Place(note, 250, 128, 160, 15);

    t.positionGroup = Group(layout, page, "gbPosition", 164, 71);
    // Indexes 0 and 1 are centre and random; the dialog reads each index as an ItemPosition.
    t.positions = {Row<QRadioButton>(layout, t.positionGroup, "rbPosCenter", 20),
                   Row<QRadioButton>(layout, t.positionGroup, "rbPosRandom", 42)};
}

void BuildEffects(ConfigTabs& t, QTabWidget& tabs, DesignLayout& layout)
{
    QWidget* page = t.pages[size_t(PanelTab::Effects)] = Page(tabs, "tsEffects");
    QGroupBox* selection = Group(layout, page, "gbSelection", 8, 200);
    t.effects = Make<QListWidget>(selection, "lbEffects");
    layout.Place(t.effects, kRowLeft, 20, 250, 170);
    t.effects->setUniformItemSizes(true);
    // The catalogue numbers effects from 1, so row 0 holds effect 1.
    for (int effect = 1; effect <= kEffectCount; ++effect) {
        const std::string_view name = EffectName(effect);
        auto* item = new QListWidgetItem(QString::fromLatin1(name.data(), qsizetype(name.size())), t.effects);
        // User-checkable items start unchecked; the dialog sets each check from the saved effects.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    t.selectAll = Make<QPushButton>(selection, "btnSelectAll");
    layout.Place(t.selectAll, 272, 20, 139, 25);
    t.selectNone = Make<QPushButton>(selection, "btnSelectNone");
    layout.Place(t.selectNone, 272, 50, 139, 25);
    auto* frame = Make<QFrame>(selection, "pnlPreviewTrans");
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    layout.Place(frame, 272, 82, 139, 108);
    t.preview = Make<QLabel>(frame, "ImgPreviewTrans");
    t.preview->setAlignment(Qt::AlignCenter);
    layout.Place(t.preview, 2, 2, 135, 104);

    QGroupBox* speed = Group(layout, page, "gbSpeed", 214, 52);
    layout.Place(Make<QLabel>(speed, "lblSmooth"), kRowLeft, 24, 60, 15);
    t.speed = Make<QSlider>(speed, "tbEffectSpeed");
    t.speed->setOrientation(Qt::Horizontal);
    // The speed runs from 1 to 10, one step per page key.
    t.speed->setRange(1, 10);
    t.speed->setPageStep(1);
    t.speed->setTickPosition(QSlider::TicksBelow);
    layout.Place(t.speed, 76, 18, 270, 28);
    layout.Place(Make<QLabel>(speed, "lblFast"), 352, 24, 58, 15);
}

void BuildSound(ConfigTabs& t, QTabWidget& tabs, DesignLayout& layout, const PlaylistGroup& playlist)
{
    QWidget* page = t.pages[size_t(PanelTab::Sound)] = Page(tabs, "tsSound");
    QGroupBox* general = Group(layout, page, "gbSoundGeneral", 8, 49);
    Row<QCheckBox>(layout, general, "cbMute", 20);

    // The group's height comes from the panel's layout, and the three checks are placed up from
    // its bottom: with a height of 140 they sit at 71, 93 and 115.
    t.playlistGroup = Group(layout, page, "gbPlaylist", 64, playlist.height);
    t.playBuiltIn = Row<QRadioButton>(layout, t.playlistGroup, "rbPlayBuiltIn", 20);
    t.playMyOwn = Make<QRadioButton>(t.playlistGroup, "rbPlayMyOwn");
    // Narrower than a full row, so the editor button fits beside it at x 272.
    layout.Place(t.playMyOwn, kRowLeft, 42, 250, kRowHeight);
    t.playlistEditor = Make<QPushButton>(t.playlistGroup, "btnPlaylistEditor");
    layout.Place(t.playlistEditor, 272, 38, 139, 25);
    const int bottom = playlist.height;
    t.playlistChecks = {Row<QCheckBox>(layout, t.playlistGroup, "cbLoop", bottom - 69),
                        Row<QCheckBox>(layout, t.playlistGroup, "cbShuffle", bottom - 47),
                        Row<QCheckBox>(layout, t.playlistGroup, "cbPlayOneRandom", bottom - 25)};
}

void BuildBehavior(ConfigTabs& t, QTabWidget& tabs, DesignLayout& layout)
{
    QWidget* page = t.pages[size_t(PanelTab::Behavior)] = Page(tabs, "tsBehavior");
    QGroupBox* exit = Group(layout, page, "gbExit", 8, 115);
    Row<QCheckBox>(layout, exit, "cbExitMouseMove", 20);
    Row<QCheckBox>(layout, exit, "cbExitMouseButton", 42);
    Row<QCheckBox>(layout, exit, "cbExitKeyboard", 64);
    Row<QCheckBox>(layout, exit, "cbExitEscape", 86);
    t.dualMonitorGroup = Group(layout, page, "gbDualMonitor", 130, 49);
    t.dualMonitorGroup->setTitle(QStringLiteral("Dual Monitor Support"));  // never translated
    Row<QCheckBox>(layout, t.dualMonitorGroup, "cbDisableDualMonitor", 20);
}

void BuildFeatures(ConfigTabs& t, QTabWidget& tabs, DesignLayout& layout, const std::array<FeatureOption, 4>& features)
{
    QWidget* page = t.pages[size_t(PanelTab::Features)] = Page(tabs, "tsFeatures");
    t.featuresGroup = Group(layout, page, "gbFeatures", 8, 115);
    for (const FeatureOption& feature : features) {
        // The control name is copied into a std::string so that a null-terminated name can be
        // passed on.
        auto* option = Make<QCheckBox>(t.featuresGroup, std::string(feature.control).c_str());
        layout.Place(option, kRowLeft, feature.top, kRowWidth, kRowHeight);
        // All four rows are made, whether shown or not, each at the top its FeatureOption gives.
        option->setVisible(feature.shown);
    }
}

}  // namespace

ConfigTabs BuildConfigTabs(QTabWidget& tabs, DesignLayout& layout, const PlaylistGroup& playlist,
                           const std::array<FeatureOption, 4>& features)
{
    // The Build calls run in PanelTab order, because each page is added as the next tab and the
    // dialog shows or hides tabs by that index.
    ConfigTabs t;
    BuildGeneral(t, tabs, layout);
    BuildPosition(t, tabs, layout);
    BuildEffects(t, tabs, layout);
    BuildSound(t, tabs, layout, playlist);
    BuildBehavior(t, tabs, layout);
    BuildFeatures(t, tabs, layout, features);
    return t;
}

}  // namespace ss
