#include "platform/qt/desktop_grab.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstring>

namespace ss {

void GrabScreen(QScreen* screen, Bitmap32& canvas)
{
    canvas.Clear(0xFF000000);
    if (!screen || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    const int w = std::min(shot.width(), canvas.Width());
    const int h = std::min(shot.height(), canvas.Height());
    for (int y = 0; y < h; ++y)
        std::memcpy(canvas.ScanLine(y), shot.constScanLine(y), size_t(w) * 4);
    canvas.ForceAlpha(255);
}

} // namespace ss
