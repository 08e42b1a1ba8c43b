#include "app/show_runner.h"

#include "platform/qt/qt_show_platform.h"
#include "platform/qt/termination_signal.h"
#include "platform/qt_image_loader.h"
#include "settings/file_settings_store.h"
#include "settings/settings_folder.h"
#include "show/opening_picture.h"
#include "show/show_window.h"

#include <QApplication>

#include <clocale>

namespace ss {

static std::unique_ptr<SettingsStore> OpenSettings(const LaunchOptions& options)
{
    if (!options.SettingsDir.empty())
        return std::make_unique<FileSettingsStore>(options.SettingsDir);
    // With no settings folder at all the show still plays, with its package's own values.
    return std::make_unique<FileSettingsStore>(SettingsFolderFromEnvironment());
}

int RunShow(int& argc, char** argv, const LaunchOptions& options, std::optional<Rect> screen)
{
    std::unique_ptr<SettingsStore> settings = OpenSettings(options);

    // The first picture is decoded while Qt and the windows come up.
    PicturePrefetch opening;
    if (screen)
        if (auto request = OpeningPictureRequest(options, *settings, screen->Width(), screen->Height()))
            opening.Start(std::move(*request));

    // Frames are composed in device pixels and copied 1:1; no scaling of the screens.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Screen Saver"));
    // The video player refuses to start under any other numeric locale.
    std::setlocale(LC_NUMERIC, "C");
    QtImageLoader pictureLoader;
    SetGenericPictureLoader(&pictureLoader);

    QtShowPlatform platform(options, std::move(settings), QApplication::arguments().mid(1));
    std::string exitLink;
    int exitCode = 0;
    {
        TSSWindow show(platform, options);
        show.AdoptPreparedPicture(std::move(opening));
        platform.Attach(show);
        // A termination request ends the show like any other exit: players stopped, files
        // cleaned up, settings left alone. A running transition is not waited for.
        TerminationSignal terminate([&] {
            show.ActClose();
            if (!show.Terminated())
                show.FormClose();
        });
        show.FormCreate();
        if (show.Terminated()) {
            exitCode = show.ExitCode();
        } else if (!platform.WindowsOpen()) {
            // Nothing on screen (the configuration mode has no panel here): nothing to wait for.
            exitCode = 0;
        } else {
            show.FormShow();
            exitCode = QApplication::exec();
        }
        platform.Detach();
        exitLink = show.ExitLinkPending();
    }
    if (!exitLink.empty())
        platform.OpenAddress(exitLink);
    SetGenericPictureLoader(nullptr);
    return exitCode;
}

} // namespace ss
