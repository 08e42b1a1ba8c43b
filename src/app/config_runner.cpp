#include "app/config_runner.h"

#include "app/user_settings.h"
#include "config/banner_picture.h"
#include "config/config_panel.h"
#include "config/sound_preview.h"
#include "platform/qt/config/config_dialog.h"
#include "platform/qt/config/window_text.h"
#include "platform/qt/qt_shell.h"
#include "show/show_state.h"

#include <QApplication>

#include <future>
#include <iostream>

namespace ss {

int RunConfigPanel(int& argc, char** argv, const LaunchOptions& options)
{
    std::unique_ptr<SettingsStore> settings = OpenUserSettings(options);
    const std::string package = PackagePathOf(options);
    // The banner decodes while Qt comes up.
    const QSize bannerSize = ConfigDialog::LargestBanner();
    std::future<Bitmap32> banner =
        std::async(std::launch::async, LoadBannerPicture, package, bannerSize.width(), bannerSize.height());

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QLatin1String(kApplicationTitle));
    QtShell shell(QApplication::arguments().mid(1), false);

    std::unique_ptr<ConfigPanel> panel;
    try {
        panel = std::make_unique<ConfigPanel>(package, *settings, int(QGuiApplication::screens().size()), std::cerr);
    } catch (const std::exception& e) {
        shell.ReportError("cannot open " + package + ": " + e.what());
        shell.ShowErrorBox(kApplicationTitle, kPackageErrorText);
        return 1;
    }
    QApplication::setApplicationDisplayName(SaverTitleText(panel->Title()));

    // The playlist editor's sound preview; the media service's player takes its place here.
    SilentSoundPreview soundPreview;
    ConfigDialog dialog(*panel, banner.get(), soundPreview);
    dialog.exec();
    return 0;
}

} // namespace ss
