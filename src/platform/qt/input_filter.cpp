#include "platform/qt/input_filter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace ss {

InputFilter::InputFilter(std::function<void(const InputEvent&)> sink) : sink_(std::move(sink)) {}

int ShowKeyCode(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_F1: return kKeyF1;
    case Qt::Key_F2: return kKeyF2;
    default:
        // Qt's own codes never fall on the three above: its letters are upper case and its
        // function keys live above 0x01000000.
        return key.key();
    }
}

static MouseButton ShowButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

static Point GlobalPoint(const QMouseEvent& mouse)
{
    const QPointF p = mouse.globalPosition();
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event)
{
    InputEvent input;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Qt hands input to the native window first and then to its widgets; the window
        // alone counts, so that each event reaches the show once.
        if (!watched->isWindowType())
            return false;
        break;
    case QEvent::ApplicationStateChange:
        break;
    default:
        return false;
    }

    switch (event->type()) {
    case QEvent::MouseMove:
        input.Kind = InputKind::MouseMove;
        input.Position = GlobalPoint(static_cast<QMouseEvent&>(*event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        input.Kind = InputKind::ButtonDown;
        input.Position = GlobalPoint(mouse);
        input.Button = ShowButton(mouse.button());
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        const bool down = event->type() == QEvent::KeyPress;
        const bool system = key.modifiers().testFlag(Qt::AltModifier) || key.key() == Qt::Key_Alt;
        input.Kind = system ? (down ? InputKind::SystemKeyDown : InputKind::SystemKeyUp)
                            : (down ? InputKind::KeyDown : InputKind::KeyUp);
        input.Key = ShowKeyCode(key);
        break;
    }
    default: {
        // Our own windows coming up make the application active; that is no sign of a user.
        // Every change of the focus after that is.
        if (!activeOnce_) {
            activeOnce_ = static_cast<QApplicationStateChangeEvent&>(*event).applicationState() ==
                          Qt::ApplicationActive;
            return false;
        }
        input.Kind = InputKind::Activation;
        break;
    }
    }
    sink_(input);
    return false;
}

} // namespace ss
