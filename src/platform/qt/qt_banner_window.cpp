/*
 * Shows the exit banner and holds the caller in a nested event loop until a click or Dismiss ends
 * it. ShowBanner copies the picture into a QImage, builds a BannerWidget and a CloseGlyph child on
 * its own stack, places both from the layout and runs a local QEventLoop. A left click on either
 * widget records its BannerClick and quits the loop. Dismiss sets a flag that turns the answer
 * into Close, quits any running loop, and makes every later call return Close at once.
 */
#include "platform/qt/qt_banner_window.h"

#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace ss {

namespace {

// A plain close symbol: a cross in a light square.
class CloseGlyph final : public QWidget {
public:
    CloseGlyph(QWidget* parent, std::function<void()> onClick) : QWidget(parent), onClick_(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The rectangle shrinks by one pixel on the right and bottom so that the one-pixel outline
        // falls inside the widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 2));
        // The cross keeps 6 pixels from each edge: on a 20-pixel glyph it runs from (6, 6) to (13,
        // 13).
        p.drawLine(6, 6, width() - 7, height() - 7);
        p.drawLine(width() - 7, 6, 6, height() - 7);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

class BannerWidget final : public QWidget {
public:
    BannerWidget(QImage picture, std::function<void()> onClick)
        : picture_(std::move(picture)),
          onClick_(std::move(onClick))
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setWindowTitle(QStringLiteral("Exit Banner"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The white face with its outline shows through the picture's transparent parts.
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.drawImage(0, 0, picture_);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            onClick_();
    }

private:
    QImage picture_;
    std::function<void()> onClick_;
};

}  // namespace

BannerClick QtBannerWindow::ShowBanner(const Bitmap32& picture, const BannerLayout& layout, bool linked)
{
    if (dismissed_ || picture.Empty())
        return BannerClick::Close;
    // 0xAARRGGBB words with straight alpha are QImage's ARGB32.
    const QImage image = QImage(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                                qsizetype(picture.Width()) * 4, QImage::Format_ARGB32)
                             .copy();
    QEventLoop loop;
    loop_ = &loop;
    BannerClick click = BannerClick::Close;
    auto end = [&](BannerClick how) {
        click = how;
        loop.quit();
    };
    BannerWidget window(image, [&] { end(BannerClick::Picture); });
    if (linked)
        window.setCursor(Qt::PointingHandCursor);
    CloseGlyph glyph(&window, [&] { end(BannerClick::Close); });
    glyph.setGeometry(layout.Close.Left, layout.Close.Top, layout.Close.Width(), layout.Close.Height());
    window.setGeometry(layout.Window.Left, layout.Window.Top, layout.Window.Width(), layout.Window.Height());
    window.show();
    window.raise();
    window.activateWindow();
    loop.exec();
    loop_ = nullptr;
    // A Dismiss that arrives while the loop runs wins over any click that quit it.
    return dismissed_ ? BannerClick::Close : click;
}

void QtBannerWindow::Dismiss()
{
    dismissed_ = true;
    if (loop_)
        loop_->quit();
}

}  // namespace ss
