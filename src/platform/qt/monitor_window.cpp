#include "platform/qt/monitor_window.h"

#include "platform/qt/frame_log.h"
#include "platform/qt/native_window.h"
#include "platform/qt/refresh_clock.h"
#include "platform/x11/frame_put.h"

#include "core/row_bands.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <cstring>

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
    const QRect dirty = event->rect();
    // Qt's first paint of the window is slow to reach the screen through shared memory
    // (x11/frame_put.h): the frame goes there straight away, and Qt's paint below then draws the
    // same pixels.
    if (!painted_ && frame_ && !frame_->Empty())
        if (xcb_connection_t* x11 = X11Connection(); x11 && ServerSharesMemory(x11))
            PutFrame(x11, xcb_window_t(winId()), *frame_,
                     MakeRect(dirty.x(), dirty.y(), dirty.width(), dirty.height()));
    painted_ = true;
    QPainter painter(this);
    if (!frame_ || frame_->Empty()) {
        painter.fillRect(dirty, Qt::black);
        return;
    }
    if (!CopyToBackingStore(dirty)) {
        // 0xAARRGGBB words are QImage's RGB32 layout; the alpha byte is ignored as it should be.
        const QImage image(reinterpret_cast<const uchar*>(frame_->Bits()), frame_->Width(), frame_->Height(),
                           qsizetype(frame_->Width()) * 4, QImage::Format_RGB32);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(dirty.topLeft(), image, dirty);
    }
    // A frame smaller than the window leaves the rest black.
    const QRegion outside = QRegion(dirty) - QRegion(0, 0, frame_->Width(), frame_->Height());
    for (const QRect& r : outside)
        painter.fillRect(r, Qt::black);
}

// Qt's paint copies the frame on this thread alone, 33 MB at 4K; where the window's pixels in the
// backing store are plain RGB32 words at its origin, the rows are copied there directly, shared
// with the row-band helper. Qt's own paint would make the same copy.
bool MonitorWindow::CopyToBackingStore(const QRect& dirty)
{
    QBackingStore* store = isWindow() ? backingStore() : nullptr;
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* target = static_cast<QImage*>(device);
    if (target->format() != QImage::Format_RGB32 || target->devicePixelRatio() != 1)
        return false;
    const QRect part = dirty & QRect(0, 0, frame_->Width(), frame_->Height()) & target->rect();
    if (part.isEmpty())
        return true;
    uchar* const bits = target->bits();  // on this thread: any detaching happens here
    const qsizetype stride = target->bytesPerLine();
    const size_t rowBytes = size_t(part.width()) * sizeof(Color32);
    ForRowBands(part.top(), part.bottom() + 1, part.width(), [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            std::memcpy(bits + y * stride + part.left() * qsizetype(sizeof(Color32)), frame_->ScanLine(y) + part.left(),
                        rowBytes);
    });
    return true;
}

}  // namespace ss
