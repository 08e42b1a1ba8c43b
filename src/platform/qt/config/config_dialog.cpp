/*
 * Builds the configuration window from a ConfigPanel, keeps its controls and the panel's settings
 * in step, and drives the effect preview. The constructor builds the banner and tabs first, then
 * applies captions, fills the controls and only then connects their change handlers; the layout is
 * applied last, at a scale taken from the font. The preview engine hands each frame to
 * KeepPreviewFrame, which keeps the newest for a single-shot paint timer. done saves the panel
 * once, whichever way the window closes.
 */
#include "platform/qt/config/config_dialog.h"

#include "config/banner_picture.h"
#include "config/window_captions.h"
#include "platform/qt/config/about_box.h"
#include "platform/qt/config/open_address.h"
#include "platform/qt/config/window_text.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace ss {
namespace {

// Design pixels of the panel: the whole panel, its banner area and the gap the window loses
// below the controls.
constexpr int kPanelWidth = 577;
constexpr int kPanelHeight = 409;
constexpr int kBannerHeight = 73;
constexpr int kBottomTrim = 15;

constexpr QRect kBannerFrame(12, 9, 552, 62);
// Inset by 2 pixels on each side of the frame: 548 by 58 design pixels, placed relative to the
// frame.
constexpr QRect kBannerPicture(2, 2, kBannerFrame.width() - 4, kBannerFrame.height() - 4);  // in the frame

// Between paints of the effect preview: the refresh of a common screen.
constexpr int kPreviewFrameInterval = 16;

}  // namespace

ConfigDialog::ConfigDialog(ConfigPanel& panel, const Bitmap32& banner, MediaPlayer& soundPreview,
                           PlaylistDialog::FileChooser chooseFiles)
    : panel_(panel),
      soundPreview_(soundPreview),
      chooseFiles_(std::move(chooseFiles))
{
    setObjectName(QStringLiteral("CfgBox"));
    setWindowTitle(SaverTitleText(panel_.Title()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const PanelLayout& layout = panel_.Layout();
    DesignLayout design;
    // Without the banner, the controls move up by its 73 design pixels and the window loses that
    // much height.
    const int top = layout.bannerShown ? kBannerHeight : 0;
    if (layout.bannerShown)
        BuildBanner(banner, design);
    BuildControls(design, top);
    ApplyCaptions(*this, kPanelCaptions, panel_.Captions());
    BindYesNoSettings();
    ShowSettings();
    ConnectSettings();

    const double scale = design.Scale(font());
    // Window height in design pixels: 409 - 15 = 394 with the banner, 394 - 73 = 321 without.
    design.Apply(*this, QSize(kPanelWidth, kPanelHeight - kBottomTrim - (layout.bannerShown ? 0 : kBannerHeight)),
                 scale);
    // The picture is cut to the label's scaled size, which exists only after Apply, so this step
    // follows it.
    if (banner_ && !banner.Empty())
        banner_->setPixmap(QPixmap::fromImage(ToQImage(CentrePart(banner, banner_->width(), banner_->height()))));

    // The engine hands each frame to KeepPreviewFrame; previewTimer_ below ticks it with the
    // effect row currently selected.
    preview_ =
        std::make_unique<EffectPreview>(clock_, invoker_, [this](const Bitmap32& frame) { KeepPreviewFrame(frame); });
    tabs_.preview->setPixmap(QPixmap::fromImage(ToQImage(preview_->OpeningPicture())));
    // Single-shot: each start schedules one paint kPreviewFrameInterval ms later, and frames that
    // arrive before it only replace previewFrame_.
    previewPaint_.setSingleShot(true);
    previewPaint_.setInterval(kPreviewFrameInterval);
    connect(&previewPaint_, &QTimer::timeout, this,
            [this] { tabs_.preview->setPixmap(QPixmap::fromImage(previewFrame_)); });
    previewTimer_.setInterval(EffectPreview::kTimerInterval);
    connect(&previewTimer_, &QTimer::timeout, this, [this] { preview_->OnTimer(tabs_.effects->currentRow()); });
    previewTimer_.start();
}

QSize ConfigDialog::LargestBanner()
{
    // No desktop font makes the window three times its design size.
    constexpr double kLargestScale = 3;
    // The banner picture's 548 by 58 design pixels scaled by 3.
    return {Scaled(kBannerPicture.width(), kLargestScale), Scaled(kBannerPicture.height(), kLargestScale)};
}

ConfigDialog::~ConfigDialog()
{
    // A preview worker may be waiting for this thread: let it go before the engine waits for it.
    previewTimer_.stop();
    // The timers stop first so that no tick calls into the preview while it is torn down; the
    // invoker must close before preview_ is reset.
    previewPaint_.stop();
    invoker_.Close();
    preview_.reset();
}

void ConfigDialog::BuildBanner(const Bitmap32& banner, DesignLayout& layout)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("PanelWebBanner"));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Both rectangles are in design pixels; the picture's rectangle is relative to the frame, its
    // parent.
    layout.Place(frame, kBannerFrame);
    banner_ = new QLabel(frame);
    banner_->setObjectName(QStringLiteral("imgBanner"));
    banner_->setAlignment(Qt::AlignCenter);
    layout.Place(banner_, kBannerPicture);
    // Clicks are watched only when the banner is a link and there is a picture to click.
    if (panel_.Layout().bannerIsLink && !banner.Empty()) {
        banner_->setCursor(Qt::PointingHandCursor);
        banner_->installEventFilter(this);
    }
}

void ConfigDialog::BuildControls(DesignLayout& layout, int top)
{
    const PanelLayout& rules = panel_.Layout();
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl"));
    // The tab control sits 7 design pixels below the banner area, or 7 pixels from the top without
    // a banner.
    layout.Place(pages, 10, top + 7, 447, 302);
    tabs_ = BuildConfigTabs(*pages, layout, rules.playlist, rules.features);
    for (int tab = 0; tab < kPanelTabCount; ++tab)
        pages->setTabVisible(tab, rules.tabShown[size_t(tab)]);
    tabs_.dualMonitorGroup->setVisible(rules.dualMonitorShown);
    tabs_.playBuiltIn->setVisible(rules.playlist.ownPlaylistOffered);
    tabs_.playMyOwn->setVisible(rules.playlist.ownPlaylistOffered);
    tabs_.playlistEditor->setVisible(rules.playlist.ownPlaylistOffered);
    tabs_.playBuiltIn->setEnabled(rules.playlist.builtInEnabled);
    // playlistChecks holds loop, shuffle and play-one-random in that order; the last two follow
    // the shuffle option, and loop stays visible.
    tabs_.playlistChecks[1]->setVisible(rules.playlist.shuffleOptionsShown);
    tabs_.playlistChecks[2]->setVisible(rules.playlist.shuffleOptionsShown);

    // Each side button is 95 by 25 design pixels at x 468, with its y shifted down by the banner's
    // height.
    const auto button = [&](const char* name, int y) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        layout.Place(b, 468, top + y, 95, 25);
        return b;
    };
    QPushButton* about = button("btnAbout", 28);
    QPushButton* website = button("btnWebsite", 60);
    website->setVisible(rules.websiteShown);
    QPushButton* close = button("btnClose", 283);
    close->setDefault(true);
    connect(about, &QPushButton::clicked, this, &ConfigDialog::OpenAbout);
    connect(website, &QPushButton::clicked, this, [this] { OpenWebAddress(panel_.WebsiteAddress()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(tabs_.playlistEditor, &QPushButton::clicked, this, &ConfigDialog::OpenPlaylistEditor);

    // The notice appears only when the panel reports a settings problem; the full text of the
    // problem is in the tooltip.
    if (!panel_.SettingsProblem().empty()) {
        auto* problem = new QLabel(this);
        problem->setObjectName(QStringLiteral("lblSettingsProblem"));
        problem->setWordWrap(true);
        problem->setTextFormat(Qt::PlainText);
        problem->setStyleSheet(QStringLiteral("color: #b00000"));
        problem->setText(QStringLiteral("Your saved settings cannot be read. Closing will not change them."));
        problem->setToolTip(QString::fromStdString(panel_.SettingsProblem()));
        layout.Place(problem, 468, top + 96, 95, 170);
    }
}

// Each yes/no setting in the control the settings table names, which reports every change back;
// the guard of the exit conditions may undo a change at once.
void ConfigDialog::BindYesNoSettings()
{
    PanelSettings& settings = panel_.Settings();
    for (const SaverSetting& setting : kSaverSettings) {
        // Only YesNo entries whose control name matches a child of the dialog are bound; all
        // others are skipped.
        if (setting.type != SettingType::YesNo)
            continue;
        auto* box =
            findChild<QAbstractButton*>(QLatin1String(setting.control.data(), qsizetype(setting.control.size())));
        if (!box)
            continue;
        // The box is checked before its handler is connected, so this first fill does not call
        // Click.
        box->setChecked(settings.YesNo(setting));
        connect(box, &QAbstractButton::toggled, this, [&settings, &setting, box](bool checked) {
            // Click returns the value the setting kept; when that differs from the new check, the
            // box is flipped back, which fires toggled again.
            if (settings.Click(setting, checked) != checked)
                box->setChecked(!checked);
        });
    }
    // When the own-playlist radio is off, the built-in radio is turned on, so one of the pair is
    // selected.
    if (!tabs_.playMyOwn->isChecked())
        tabs_.playBuiltIn->setChecked(true);
}

// The other settings as their controls show them.
void ConfigDialog::ShowSettings()
{
    const PanelSettings& settings = panel_.Settings();
    // The range is set before the value; otherwise the spin box's default range of 0 to 99 would
    // clamp the value.
    tabs_.seconds->setRange(kMinSeconds, kMaxSeconds);
    tabs_.seconds->setValue(settings.Seconds());
    // Order() indexes order, whose buttons BuildGeneral stores as sequential, random, mixed.
    tabs_.order[size_t(settings.Order())]->setChecked(true);
    for (auto [radio, size] : tabs_.sizes)
        radio->setChecked(ItemSize(size) == settings.Stretch().size);
    tabs_.positions[size_t(settings.Stretch().position)]->setChecked(true);
    tabs_.positionGroup->setEnabled(settings.PositionEnabled());
    const EffectList effects = settings.Effects();
    for (int i = 0; i < tabs_.effects->count(); ++i)
        tabs_.effects->item(i)->setCheckState(effects[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    tabs_.speed->setValue(settings.EffectSpeed());
}

void ConfigDialog::ConnectSettings()
{
    PanelSettings& settings = panel_.Settings();
    connect(tabs_.seconds, &QSpinBox::valueChanged, this, [&settings](int value) { settings.SetSeconds(value); });
    for (size_t i = 0; i < tabs_.order.size(); ++i) {
        // Radios report both turning off and on; each handler acts only on the one turned on, so
        // one choice writes once.
        connect(tabs_.order[i], &QRadioButton::toggled, this, [&settings, i](bool on) {
            if (on)
                settings.ChooseOrder(ItemOrder(i));
        });
    }
    for (auto [radio, size] : tabs_.sizes) {
        connect(radio, &QRadioButton::toggled, this, [this, &settings, size](bool on) {
            if (!on)
                return;
            settings.ChooseSize(ItemSize(size));
            // Choosing a size can enable or disable the position group at once.
            tabs_.positionGroup->setEnabled(settings.PositionEnabled());
        });
    }
    for (size_t i = 0; i < tabs_.positions.size(); ++i) {
        connect(tabs_.positions[i], &QRadioButton::toggled, this, [&settings, i](bool on) {
            if (on)
                settings.ChoosePosition(ItemPosition(i));
        });
    }
    connect(tabs_.effects, &QListWidget::itemChanged, this, [this, &settings](QListWidgetItem* item) {
        EffectList effects = settings.Effects();
        // Select all and Select none change checks item by item, so their changes also reach the
        // settings through this handler, one write per item.
        effects.set(size_t(tabs_.effects->row(item)), item->checkState() == Qt::Checked);
        settings.SetEffects(effects);
    });
    // A click and a keyboard move to another row both tell the preview.
    connect(tabs_.effects, &QListWidget::itemClicked, this, [this] { preview_->OnListClick(); });
    connect(tabs_.effects, &QListWidget::currentRowChanged, this, [this] { preview_->OnListClick(); });
    connect(tabs_.selectAll, &QPushButton::clicked, this, [this] { SetEffectChecks(true); });
    connect(tabs_.selectNone, &QPushButton::clicked, this, [this] { SetEffectChecks(false); });
    connect(tabs_.speed, &QSlider::valueChanged, this, [&settings](int value) { settings.SetEffectSpeed(value); });
}

void ConfigDialog::SetEffectChecks(bool checked)
{
    for (int i = 0; i < tabs_.effects->count(); ++i)
        tabs_.effects->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The engine hands a frame over every millisecond or two; the screen shows only some of them,
// so the newest waits for the next paint, and the dialog's own work is not crowded out.
void ConfigDialog::KeepPreviewFrame(const Bitmap32& frame)
{
    // Each frame is converted as it arrives; only the newest is kept until the next paint.
    previewFrame_ = ToQImage(frame);
    if (!previewPaint_.isActive())
        previewPaint_.start();
}

void ConfigDialog::OpenAbout()
{
    // Made once as the dialog's child; later clicks show the same box again.
    if (!about_)
        about_ = new AboutBox(panel_, this);
    about_->exec();
}

void ConfigDialog::OpenPlaylistEditor()
{
    // Made once, then filled with the saved playlist on each open; whatever the editor holds when
    // exec returns is saved, however it was closed.
    if (!playlistEditor_)
        playlistEditor_ = new PlaylistDialog(panel_.Captions(), windowTitle(), soundPreview_, chooseFiles_, this);
    playlistEditor_->Edit(panel_.LoadPlaylist());
    playlistEditor_->exec();
    panel_.SavePlaylist(playlistEditor_->Entries());
}

bool ConfigDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release on the banner opens the banner's address and is consumed; the filter
    // is installed only when the banner is a link.
    if (watched == banner_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenWebAddress(panel_.BannerAddress());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ConfigDialog::done(int result)
{
    // Close, Escape and closing the window all end in done; closed_ keeps a second call from
    // saving twice.
    if (!closed_) {
        closed_ = true;
        panel_.Save();
    }
    QDialog::done(result);
}

}  // namespace ss
