/*
 * QtShell carries out the show's requests to the desktop on Qt. It sends addresses to the
 * desktop's default handler and error lines to standard error. It opens error boxes only where
 * someone can dismiss them, starts the program again with the arguments it kept, and ends the
 * event loop.
 */
#include "platform/qt/qt_shell.h"

#include "platform/desktop/desktop_background.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include <cstdlib>
#include <iostream>

namespace ss {

static QString ToQString(const std::string& s)
{
    // The explicit length means the string needs no terminating zero and keeps any zero bytes it
    // holds.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

void QtShell::OpenAddress(const std::string& address)
{
    // fromUserInput also accepts a bare host name or a local path, not only a full address.
    QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(address)));
}

void QtShell::ReportError(const std::string& line)
{
    std::cerr << "screenshow: " << line << '\n';
}

void QtShell::ShowErrorBox(const std::string& caption, const std::string& text)
{
    // Without a screen, or inside another program's window, nobody could close the box.
    const QString platform = QGuiApplication::platformName();
    if (hosted_ || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok);
    // exec blocks in a nested event loop until the box is closed.
    box.exec();
}

void QtShell::RelaunchSelf()
{
    // The new process is detached, so it keeps running after this one quits.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments_);
}

void QtShell::Quit(int exitCode)
{
    // exit returns nothing here: the event loop ends with this code once control gets back to it.
    QCoreApplication::exit(exitCode);
}

std::filesystem::path QtShell::DataFolder()
{
    // Either variable is passed on as null when it is unset.
    return ProgramDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace ss
