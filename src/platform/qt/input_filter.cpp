#include "platform/qt/input_filter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace ss {

InputFilter::InputFilter(std::function<void(const InputEvent&)> sink) : sink_(std::move(sink))
{}

int ShowKeyCode(const QKeyEvent& key)
{
    static constexpr struct {
        int Qt, Show;
    } kNamed[] = {
        {Qt::Key_Escape, kKeyEscape}, {Qt::Key_F1, kKeyF1},         {Qt::Key_F2, kKeyF2},
        {Qt::Key_Space, kKeySpace},   {Qt::Key_PageUp, kKeyPageUp}, {Qt::Key_PageDown, kKeyPageDown},
        {Qt::Key_Left, kKeyLeft},     {Qt::Key_Up, kKeyUp},         {Qt::Key_Right, kKeyRight},
        {Qt::Key_Down, kKeyDown},
    };
    for (const auto& k : kNamed)
        if (key.key() == k.Qt)
            return k.Show;
    // Qt's code for any other key, moved out of the way where it equals a named key's code
    // (Qt's '%' is the show's Left, say).
    for (const auto& k : kNamed)
        if (key.key() == k.Show)
            return key.key() | 0x10000;
    return key.key();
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

static InputEvent MouseInput(InputKind kind, const QMouseEvent& mouse)
{
    InputEvent input;
    input.Kind = kind;
    input.Position = GlobalPoint(mouse);
    input.Button = ShowButton(mouse.button());
    return input;
}

static InputEvent KeyInput(const QKeyEvent& key)
{
    const bool down = key.type() == QEvent::KeyPress;
    const bool system = key.modifiers().testFlag(Qt::AltModifier) || key.key() == Qt::Key_Alt;
    InputEvent input;
    input.Kind = system ? (down ? InputKind::SystemKeyDown : InputKind::SystemKeyUp)
                        : (down ? InputKind::KeyDown : InputKind::KeyUp);
    input.Key = ShowKeyCode(key);
    return input;
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Qt hands input to the native window first and then to its widgets; the window alone
    // counts, so that each event reaches the show once.
    const bool fromWindow = watched->isWindowType();
    switch (event->type()) {
    case QEvent::MouseMove:
        if (fromWindow)
            sink_(MouseInput(InputKind::MouseMove, static_cast<QMouseEvent&>(*event)));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (fromWindow)
            sink_(MouseInput(InputKind::ButtonDown, static_cast<QMouseEvent&>(*event)));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (fromWindow)
            sink_(KeyInput(static_cast<QKeyEvent&>(*event)));
        break;
    case QEvent::ApplicationStateChange:
        // Our own windows coming up make the application active; that is no sign of a user.
        // Every change of the focus after that is.
        if (activeOnce_)
            sink_(InputEvent{InputKind::Activation});
        else
            activeOnce_ =
                static_cast<QApplicationStateChangeEvent&>(*event).applicationState() == Qt::ApplicationActive;
        break;
    default: break;
    }
    return false;
}

}  // namespace ss
