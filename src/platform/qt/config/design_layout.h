#pragma once
// The configuration windows are laid out in design pixels, as their designer drew them. Those
// sizes are a minimum: with a larger system font, or captions a translation made longer, every
// position and size grows by one factor, so the windows keep their proportions and nothing is cut.

#include <QRect>

#include <vector>

class QFont;
class QWidget;

namespace ss {

class DesignLayout {
public:
    // Places `widget` in its parent at the design rectangle (x, y, width, height).
    void Place(QWidget* widget, int x, int y, int width, int height);
    void Place(QWidget* widget, const QRect& design);

    // The factor for `font` and the captions now set: at least 1, and at least what the widest
    // caption needs for its design width, up to a limit beyond which long captions are cut.
    double Scale(const QFont& font) const;
    // Moves and sizes every placed widget, and fixes `window`'s size at the design size.
    void Apply(QWidget& window, QSize designSize, double scale) const;

private:
    struct Placed {
        QWidget* widget;
        QRect design;
    };
    std::vector<Placed> placed_;
};

// A design length at `scale`.
int Scaled(int design, double scale);

}  // namespace ss
