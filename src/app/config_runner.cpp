#include "app/config_runner.h"

#include "app/user_settings.h"
#include "config/banner_picture.h"
#include "config/config_panel.h"
#include "platform/media/media_module.h"
#include "platform/qt/config/config_dialog.h"
#include "platform/qt/config/window_text.h"
#include "platform/qt/qt_main_thread_invoker.h"
#include "platform/qt/qt_shell.h"
#include "show/show_state.h"

#include <QApplication>

#include <clocale>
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
    // The sound preview's player refuses to start under any other numeric locale.
    std::setlocale(LC_NUMERIC, "C");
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

    // The playlist editor's sound preview: a desktop media player of its own.
    QtMainThreadInvoker invoker;
    ModuleMediaPlayers media(invoker);
    const std::unique_ptr<MediaPlayer> soundPreview = media.CreatePlayer();
    ConfigDialog dialog(*panel, banner.get(), *soundPreview);
    dialog.exec();
    soundPreview->Close();
    invoker.Close();
    return 0;
}

}  // namespace ss
