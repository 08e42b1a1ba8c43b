#pragma once
// The configuration panel's window: the banner, the six tabs, About..., Website... and Close. It
// shows a ConfigPanel and forwards every change to it; closing it in any way saves the settings.
// The effect preview runs in the transition engine's worker and hands its frames over here.

#include "config/config_panel.h"
#include "config/effect_preview.h"
#include "core/clock.h"
#include "platform/qt/config/config_tabs.h"
#include "platform/qt/config/design_layout.h"
#include "platform/qt/config/playlist_dialog.h"
#include "platform/qt/qt_main_thread_invoker.h"
#include "sound/media_player.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <memory>

class QLabel;

namespace ss {

class AboutBox;

class ConfigDialog final : public QDialog {
public:
    // `banner` is the package's banner picture (banner_picture.h), at least the middle part of
    // LargestBanner() size; empty when it has none or it could not be read. `chooseFiles` runs the
    // playlist editor's file dialog.
    ConfigDialog(ConfigPanel& panel, const Bitmap32& banner, MediaPlayer& soundPreview,
                 PlaylistDialog::FileChooser chooseFiles = OpenAudioFiles);
    ~ConfigDialog() override;

    void done(int result) override;

    // The most of the banner the window can show, at the largest scale of its layout.
    static QSize LargestBanner();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildBanner(const Bitmap32& banner, DesignLayout& layout);
    void BuildControls(DesignLayout& layout, int top);
    void BindYesNoSettings();
    void ShowSettings();
    void ConnectSettings();
    void KeepPreviewFrame(const Bitmap32& frame);
    void SetEffectChecks(bool checked);
    void OpenAbout();
    void OpenPlaylistEditor();

    ConfigPanel& panel_;
    MediaPlayer& soundPreview_;
    PlaylistDialog::FileChooser chooseFiles_;
    QLabel* banner_ = nullptr;
    ConfigTabs tabs_;
    AboutBox* about_ = nullptr;
    PlaylistDialog* playlistEditor_ = nullptr;

    SystemClock clock_;
    QtMainThreadInvoker invoker_;
    std::unique_ptr<EffectPreview> preview_;
    QTimer previewTimer_;  // tmrPreviewTrans
    QTimer previewPaint_;
    QImage previewFrame_;  // the newest frame, shown at the next paint
    bool closed_ = false;
};

}  // namespace ss
