#include "platform/qt/monitor_window.h"

#include "platform/qt/frame_log.h"
#include "platform/qt/refresh_clock.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace ss {

MonitorWindow::MonitorWindow(RefreshClock* refresh, QWidget* parent) : QWidget(parent), refresh_(refresh)
{
    // Every pixel comes from the frame: no background fill before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

void MonitorWindow::SetFrame(const Bitmap32* frame)
{
    frame_ = frame;
    Changed(rect());
}

void MonitorWindow::SetFrame(const Bitmap32* frame, const QRect& changed)
{
    if (frame != frame_) {
        SetFrame(frame);
        return;
    }
    Changed(changed);
}

void MonitorWindow::Changed(const QRegion& region)
{
    if (!refresh_) {
        update(region);
        return;
    }
    changed_ += region;
    if (refresh_->PaintNow())
        PaintChanged();
}

bool MonitorWindow::PaintChanged()
{
    if (changed_.isEmpty())
        return false;
    const QRegion region = changed_;
    changed_ = QRegion();
    LogPaintedFrame();
    repaint(region);
    return true;
}

void MonitorWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    if (!frame_ || frame_->Empty()) {
        painter.fillRect(dirty, Qt::black);
        return;
    }
    // 0xAARRGGBB words are QImage's RGB32 layout; the alpha byte is ignored as it should be.
    const QImage image(reinterpret_cast<const uchar*>(frame_->Bits()), frame_->Width(), frame_->Height(),
                       qsizetype(frame_->Width()) * 4, QImage::Format_RGB32);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dirty.topLeft(), image, dirty);
    // A frame smaller than the window leaves the rest black.
    const QRegion outside = QRegion(dirty) - QRegion(image.rect());
    for (const QRect& r : outside)
        painter.fillRect(r, Qt::black);
}

}  // namespace ss
