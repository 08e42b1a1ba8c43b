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
#include "sound/deferred_player.h"

#include <QApplication>
#include <QTimer>

#include <clocale>
#include <future>
#include <iostream>
#include <utility>

namespace ss {

namespace {

// Runs `then` once, right after the first time the widget it watches has been painted.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget& widget, std::function<void()> then) : then_(std::move(then))
    {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, std::exchange(then_, {}));
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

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

    // The playlist editor's sound preview: a desktop media player of its own, made by its first
    // Play. The media module loads once the panel is on screen: loading holds the dynamic
    // loader's lock, which Qt's first paint may need for a library of its own.
    QtMainThreadInvoker invoker;
    ModuleMediaPlayers media(invoker);
    DeferredPlayer soundPreview(media);
    ConfigDialog dialog(*panel, banner.get(), soundPreview);
    AfterFirstPaint loadMedia(dialog, [&media] { media.LoadAhead(); });
    dialog.exec();
    soundPreview.Close();
    invoker.Close();
    return 0;
}

}  // namespace ss
