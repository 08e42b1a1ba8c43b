/*
 * Records each widget with its rectangle in design pixels, derives one factor from the font and
 * the caption widths, then sets every recorded geometry and the window size at that factor. Place
 * only records, so Scale and Apply must follow the placing and captioning of every widget.
 */
#include "platform/qt/config/design_layout.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ss {
namespace {

// The line height of the font the windows were designed with.
constexpr double kDesignLineHeight = 13.0;
// Captions longer than this factor allows are cut rather than blowing the window up.
constexpr double kMaxTextScale = 1.6;

}  // namespace

int Scaled(int design, double scale)
{
    // Rounds to the nearest pixel: 89 at 1.2 is 106.8, so 107.
    return int(std::lround(design * scale));
}

void DesignLayout::Place(QWidget* widget, int x, int y, int width, int height)
{
    Place(widget, QRect(x, y, width, height));
}

void DesignLayout::Place(QWidget* widget, const QRect& design)
{
    placed_.push_back({widget, design});
}

double DesignLayout::Scale(const QFont& font) const
{
    // A line height of 15.6 gives 1.2; any font no taller than 13 keeps 1.
    double scale = std::max(1.0, QFontMetricsF(font).height() / kDesignLineHeight);
    for (const Placed& p : placed_) {
        const bool captioned = qobject_cast<QAbstractButton*>(p.widget) || qobject_cast<QLabel*>(p.widget);
        if (!captioned || p.design.width() <= 0 || p.widget->isHidden())
            continue;
        if (const auto* label = qobject_cast<QLabel*>(p.widget); label && label->wordWrap())
            continue;
        // A caption asking 120 pixels of a design width 89 gives 1.35; one asking 200 gives 2.25,
        // held at 1.6.
        scale = std::max(scale, std::min(kMaxTextScale, double(p.widget->sizeHint().width()) / p.design.width()));
    }
    return scale;
}

void DesignLayout::Apply(QWidget& window, QSize designSize, double scale) const
{
    for (const Placed& p : placed_) {
        p.widget->setGeometry(Scaled(p.design.x(), scale), Scaled(p.design.y(), scale), Scaled(p.design.width(), scale),
                              Scaled(p.design.height(), scale));
    }
    window.setFixedSize(Scaled(designSize.width(), scale), Scaled(designSize.height(), scale));
}

}  // namespace ss
