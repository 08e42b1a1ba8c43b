/*
 * Draws the presentation buttons' pictures at run time. Glyph builds each shape as a path in a
 * 28-by-28 box, GlyphColour picks its fill, and MakePresIcon paints the two together, antialiased,
 * onto a transparent pixmap that becomes the icon.
 */
#include "platform/qt/pres_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ss {

constexpr int kIconSize = 28;

static QPainterPath Triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

static QPainterPath Glyph(PresIcon which)
{
    QPainterPath path;
    switch (which) {
    case PresIcon::Play: path = Triangle({8, 5}, {23, 14}, {8, 23}); break;
    case PresIcon::Pause:
        path.addRoundedRect(QRectF(7, 5, 5, 18), 1, 1);
        path.addRoundedRect(QRectF(16, 5, 5, 18), 1, 1);
        break;
    case PresIcon::Back:
        path.addRoundedRect(QRectF(5, 6, 3.5, 16), 1, 1);
        path.addPath(Triangle({22, 6}, {9, 14}, {22, 22}));
        break;
    case PresIcon::Next:
        path.addPath(Triangle({6, 6}, {19, 14}, {6, 22}));
        path.addRoundedRect(QRectF(19.5, 6, 3.5, 16), 1, 1);
        break;
    case PresIcon::Close: {
        // Two crossed bars, as one outline so that the crossing is not drawn twice.
        QPainterPath bar;
        bar.addRoundedRect(QRectF(-2, -10, 4, 20), 1.5, 1.5);
        QTransform t;
        t.translate(14, 14);
        // rotate changes t itself, so the turns add up: the first bar is turned 45 degrees about
        // (14, 14), the second 45 plus 90, that is 135, and the two cross at right angles in the
        // middle of the box.
        QPainterPath one = t.rotate(45).map(bar);
        QPainterPath two = t.rotate(90).map(bar);
        path = one.united(two);
        break;
    }
    }
    return path;
}

static QColor GlyphColour(PresIcon which)
{
    return which == PresIcon::Close ? QColor(0xb0, 0x28, 0x28) : QColor(0x1f, 0x4e, 0x8c);
}

QIcon MakePresIcon(PresIcon which)
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rim is a darker shade of the fill (darker(140) divides its brightness by 1.4), one pixel
    // wide.
    painter.setPen(QPen(GlyphColour(which).darker(140), 1));
    painter.setBrush(GlyphColour(which));
    painter.drawPath(Glyph(which));
    painter.end();
    return QIcon(pixmap);
}

}  // namespace ss
