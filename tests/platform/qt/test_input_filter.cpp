// Qt input as the show sees it: one event each, the show's key codes, system keys, and no
// activation event for our own windows coming up.

#include "platform/qt/input_filter.h"
#include "qt_application.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace ss {
namespace {

// One QApplication serves the whole suite. Each test gets a widget with a native window and an
// application-wide filter that appends every translated event to `seen_`.
class InputFilterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureApplication(); }

    void SetUp() override
    {
        widget_.resize(100, 80);
        // winId() forces the native window, without which windowHandle() returns null.
        widget_.winId();
        window_ = widget_.windowHandle();
        // Installed on qApp, the filter sees events for every object, the QWindow included.
        qApp->installEventFilter(&filter_);
    }
    // The filter is removed so it is not called after the fixture is gone.
    void TearDown() override { qApp->removeEventFilter(&filter_); }

    std::vector<InputEvent> seen_;
    InputFilter filter_{[this](const InputEvent& e) { seen_.push_back(e); }};
    QWidget widget_;
    QWindow* window_ = nullptr;
};

TEST_F(InputFilterTest, KeysGetTheShowsCodesAndAltMakesThemSystemKeys)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QEvent::Type type;
        InputKind kind;
        int code;
    };
    // Escape, F1 and F2 map to the show's own codes, while a letter keeps its Qt code. Either the
    // Alt modifier or the Alt key itself makes a system key kind.
    const Case cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, QEvent::KeyPress, InputKind::KeyDown, kKeyEscape},
        {Qt::Key_F1, Qt::NoModifier, QEvent::KeyPress, InputKind::KeyDown, kKeyF1},
        {Qt::Key_F2, Qt::NoModifier, QEvent::KeyRelease, InputKind::KeyUp, kKeyF2},
        {Qt::Key_P, Qt::NoModifier, QEvent::KeyPress, InputKind::KeyDown, Qt::Key_P},
        {Qt::Key_Tab, Qt::AltModifier, QEvent::KeyPress, InputKind::SystemKeyDown, Qt::Key_Tab},
        {Qt::Key_Alt, Qt::NoModifier, QEvent::KeyRelease, InputKind::SystemKeyUp, Qt::Key_Alt},
    };
    for (const Case& c : cases) {
        seen_.clear();
        QKeyEvent key(c.type, c.qtKey, c.modifiers);
        // sendEvent delivers synchronously through the filter, so `seen_` is complete when it
        // returns.
        QCoreApplication::sendEvent(window_, &key);
        ASSERT_EQ(seen_.size(), 1u) << c.qtKey;
        EXPECT_EQ(seen_[0].Kind, c.kind) << c.qtKey;
        EXPECT_EQ(seen_[0].Key, c.code) << c.qtKey;
    }
}

TEST_F(InputFilterTest, MouseEventsCarryTheDesktopPositionAndCountOnce)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 6), QPointF(5, 6), QPointF(305.7, 206.2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window_, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 6), QPointF(5, 6), QPointF(305, 206), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window_, &press);
    // The same event handed on to the widget is not a second event.
    QMouseEvent again(QEvent::MouseButtonPress, QPointF(5, 6), QPointF(5, 6), QPointF(305, 206), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget_, &again);

    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].Kind, InputKind::MouseMove);
    // The global position 305.7, 206.2 arrives as 305, 206: the fraction is dropped, not rounded
    // up to 306.
    EXPECT_EQ(seen_[0].Position, (Point{305, 206}));
    EXPECT_EQ(seen_[1].Kind, InputKind::ButtonDown);
    // The left press sent to the widget adds nothing, so only the move and the right press are
    // seen.
    EXPECT_EQ(seen_[1].Button, MouseButton::Right);
}

TEST_F(InputFilterTest, FirstActivationIsOursLaterChangesAreTheUsers)
{
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    // The first inactive-active pair is taken as our own window coming up and reports nothing. The
    // second pair reports one Activation per change.
    QCoreApplication::sendEvent(qApp, &inactive);
    QCoreApplication::sendEvent(qApp, &active);
    EXPECT_TRUE(seen_.empty());
    QCoreApplication::sendEvent(qApp, &inactive);
    QCoreApplication::sendEvent(qApp, &active);
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].Kind, InputKind::Activation);
    EXPECT_EQ(seen_[1].Kind, InputKind::Activation);
}

}  // namespace
}  // namespace ss
