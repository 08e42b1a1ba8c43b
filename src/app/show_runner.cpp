#include "app/show_runner.h"

#include "app/user_settings.h"
#include "package/temp_folder.h"
#include "platform/media/media_module.h"
#include "platform/net/http_module.h"
#include "platform/qt/input_filter.h"
#include "platform/qt/qt_banner_window.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_text_engine.h"
#include "platform/qt/qt_timers.h"
#include "platform/qt/qt_wallpaper.h"
#include "platform/qt/termination_signal.h"
#include "platform/qt_image_loader.h"
#include "show/opening_picture.h"
#include "show/show.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace ss {

// Past the first picture of an ordinary photo on a busy machine.
constexpr std::chrono::milliseconds kMediaLoadDelay{500};

int RunShow(int& argc, char** argv, const LaunchOptions& options, std::optional<Rect> screen)
{
    // Frames are composed in device pixels and copied 1:1; no scaling of the screens. Set before
    // any worker starts: the environment is no one's to change while others may read it.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    std::unique_ptr<SettingsStore> settings = OpenUserSettings(options);

    // Pictures without a decoder of our own go to Qt's image plugins, which need no application.
    QtImageLoader pictureLoader;
    SetGenericPictureLoader(&pictureLoader);

    // The first picture is decoded while Qt and the windows come up.
    PicturePrefetch opening;
    if (screen)
        if (auto request = OpeningPictureRequest(options, *settings, screen->Width(), screen->Height()))
            opening.Start(std::move(*request));

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Screen Saver"));
    // The video player refuses to start under any other numeric locale.
    std::setlocale(LC_NUMERIC, "C");

    int exitCode = 0;
    {
        Show* running = nullptr;
        auto command = [&running](void (Show::*act)()) {
            return [&running, act] {
                if (running)
                    (running->*act)();
            };
        };
        QtDisplay display(options);
        QtTimers timers;
        display.PaceWith(timers.Refresh());
        QtTextEngine text;
        QtControls controls({command(&Show::ActPlay), command(&Show::ActPause), command(&Show::ActBack),
                             command(&Show::ActNext), command(&Show::ActClose)});
        QtShell shell(QApplication::arguments().mid(1), display.Hosted());
        QtWallpaper wallpaper;
        QtBannerWindow banner;
        display.OnMainWindow = [&](QWidget& window) { controls.AttachPanel(window, display.MonitorRect(0)); };
        display.OnMinimized = command(&Show::ApplicationMinimize);
        display.OnHostGone = [&] {
            if (running)
                running->ActClose();
            else
                QCoreApplication::exit(0);
        };

        ModuleMediaPlayers media(timers.Invoker());
        ModuleHttp web;
        Show show({display, timers, controls, shell, *settings, media, text, wallpaper, banner, web}, options);
        show.AdoptPreparedPicture(std::move(opening));
        running = &show;
        // Inside another program's window the host owns the input and ends us itself.
        std::unique_ptr<InputFilter> inputFilter;
        if (!display.Hosted()) {
            inputFilter = std::make_unique<InputFilter>([&](const InputEvent& event) {
                if (running)
                    running->DeactivateScrSaver(event);
            });
            qApp->installEventFilter(inputFilter.get());
        }
        // A termination request ends the show like any other exit: players stopped, files
        // cleaned up, settings left alone. A running transition is not waited for.
        TerminationSignal terminate(
            [&] {
                // Nobody waits for a banner when the program is told to end.
                banner.Dismiss();
                show.ActClose();
                if (!show.Terminated())
                    show.FormClose();
            },
            [] { RemoveTempFolder(); });
        show.FormCreate();
        if (show.Terminated()) {
            exitCode = show.ExitCode();
        } else if (!display.WindowsOpen()) {
            // Nothing on screen (the configuration mode has no panel here): nothing to wait for.
            exitCode = 0;
        } else {
            show.FormShow();
            // The media module loads once the first picture is on screen: loading holds the
            // dynamic loader's lock, which Qt's own first paint may need for a library of its own.
            QTimer::singleShot(kMediaLoadDelay, [&media] { media.LoadAhead(); });
            exitCode = QApplication::exec();
        }
        if (inputFilter)
            qApp->removeEventFilter(inputFilter.get());
        running = nullptr;
        timers.CloseInvoker();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An abandoned decode ends at its next look at the stop request. One stuck where it cannot
    // look must neither keep the program nor run under its destructors.
    if (!WaitForPreparations(std::chrono::milliseconds(50))) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    SetGenericPictureLoader(nullptr);
    return exitCode;
}

}  // namespace ss
