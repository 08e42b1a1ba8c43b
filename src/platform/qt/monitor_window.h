#pragma once
// One monitor's output window. It paints the show's frame for its monitor 1:1 from the show's
// own pixels: the frame is wrapped as an RGB32 image, never converted or copied first.

#include "core/bitmap32.h"

#include <QWidget>

namespace ss {

class MonitorWindow final : public QWidget {
public:
    explicit MonitorWindow(QWidget* parent = nullptr);

    // `frame` stays valid and unchanged until the next call or until the window is closed;
    // null paints black.
    void SetFrame(const Bitmap32* frame);
    // The same, when only `changed` differs from the frame painted last (a new frame repaints
    // whole).
    void SetFrame(const Bitmap32* frame, const QRect& changed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Bitmap32* frame_ = nullptr;
};

} // namespace ss
