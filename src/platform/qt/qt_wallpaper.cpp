/*
 * QtWallpaper chooses a DesktopBackground when it is constructed, from the desktop name, the X
 * display and the monitor names read from the environment and Qt. It passes its ProcessRunner to
 * that background. When there is no background, the folder is empty and SetWallpaper returns a
 * message instead. DrawNotice paints black text in a white box directly on a frame's pixels.
 */
#include "platform/qt/qt_wallpaper.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cstdlib>

namespace ss {

static DesktopSession SessionFromEnvironment()
{
    DesktopSession session;
    if (const char* desktop = std::getenv("XDG_CURRENT_DESKTOP"))
        session.CurrentDesktop = desktop;
    const char* display = std::getenv("DISPLAY");
    // The X display is recorded only under the xcb platform, even when DISPLAY is set.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && display)
        session.X11Display = display;
    // Names are listed in Qt's screen order.
    for (const QScreen* screen : QGuiApplication::screens())
        session.MonitorNames.push_back(screen->name().toStdString());
    return session;
}

// commands_ is declared before background_, so it already exists when its reference is passed
// here.
QtWallpaper::QtWallpaper() : background_(BackgroundForSession(SessionFromEnvironment(), commands_))
{}

QtWallpaper::~QtWallpaper() = default;

std::filesystem::path QtWallpaper::WallpaperFolder()
{
    if (!background_)
        return {};
    return ProgramDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

void QtWallpaper::DrawNotice(Bitmap32& frame, int x, int y, const std::string& text)
{
    if (frame.Empty())
        return;
    QImage image(reinterpret_cast<uchar*>(frame.Bits()), frame.Width(), frame.Height(), qsizetype(frame.Width()) * 4,
                 QImage::Format_RGB32);
    QPainter painter(&image);
    const QString line = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Only the size is used: the text's bounding box, widened by 2 pixels on each side.
    const QRect box = QFontMetrics(painter.font()).boundingRect(line).translated(x, y).adjusted(-2, 0, 2, 0);
    // The box's top-left corner sits at (x, y).
    const QRect at(QPoint(x, y), box.size());
    painter.fillRect(at, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(at, Qt::AlignCenter, line);
}

std::string QtWallpaper::SetWallpaper(const std::filesystem::path& file, WallpaperPlacement placement)
{
    if (!background_)
        return "this desktop has no background to set";
    return background_->Set(file, placement);
}

}  // namespace ss
