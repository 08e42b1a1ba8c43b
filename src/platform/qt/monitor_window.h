#pragma once
// One monitor's output window. It paints the show's frame for its monitor 1:1 from the show's
// own pixels: the frame is wrapped as an RGB32 image, never converted or copied first.

#include "core/bitmap32.h"

#include <QRegion>
#include <QWidget>

namespace ss {

class RefreshClock;

class MonitorWindow final : public QWidget {
public:
    // With a refresh clock the window paints at the display's refresh (see RefreshClock);
    // without one, whenever Qt gets to it.
    explicit MonitorWindow(RefreshClock* refresh = nullptr, QWidget* parent = nullptr);

    // `frame` stays valid and unchanged until the next call or until the window is closed;
    // null paints black.
    void SetFrame(const Bitmap32* frame);
    // The same, when only `changed` differs from the frame painted last (a new frame repaints
    // whole).
    void SetFrame(const Bitmap32* frame, const QRect& changed);
    // Paints at once what changed since the last paint; false when nothing had.
    bool PaintChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed(const QRegion& region);
    bool CopyToBackingStore(const QRect& dirty);

    RefreshClock* refresh_;
    const Bitmap32* frame_ = nullptr;
    bool painted_ = false;  // by Qt, at least once
    QRegion changed_;       // not painted yet
};

}  // namespace ss
