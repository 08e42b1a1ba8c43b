/*
 * Tests FilterInput, which turns one input event, the exit rules and a panel rectangle into a
 * verdict and may move a reference point. The verdict covers exit, cursor, panel, next item, F1
 * link and wallpaper. Move, Key and Click build events, and Rules sets the four exit switches. The
 * cases cover the movement threshold, which inputs end the show under which switches, F1 and F2,
 * and presentation mode, where only Esc exits.
 */
#include "show/input_filter.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

InputEvent Move(int x, int y)
{
    return {InputKind::MouseMove, {x, y}, MouseButton::None, 0};
}
InputEvent Key(InputKind kind, int key)
{
    return {kind, {}, MouseButton::None, key};
}
InputEvent Click(int x, int y, MouseButton b = MouseButton::Left)
{
    return {InputKind::ButtonDown, {x, y}, b, 0};
}

ExitRules Rules(bool move, bool button, bool keyboard, bool esc)
{
    ExitRules r;
    r.ExitMouseMove = move;
    r.ExitMouseButton = button;
    r.ExitKeyboard = keyboard;
    r.ExitESC = esc;
    return r;
}

// A click at (150, 220) falls inside this panel and one at (10, 10) outside it.
const Rect kPanel{100, 200, 293, 241};

TEST(DeactivateScrSaver, MouseMovesBeyondFivePixelsOnEitherAxis)
{
    const ExitRules all = Rules(true, true, true, true);
    const struct {
        int X, Y;
        bool Exit;
    } cases[] = {{5, 5}, {-5, -5}, {6, 0, true}, {0, -6, true}, {5, 6, true}};
    for (const auto& c : cases) {
        Point ref{100, 100};
        EXPECT_EQ(FilterInput(Move(100 + c.X, 100 + c.Y), all, ref, kPanel).Exit, c.Exit) << c.X << "," << c.Y;
        EXPECT_EQ(ref, (Point{100, 100}));  // a saver never moves its reference
    }
}

TEST(DeactivateScrSaver, EachInputEndsTheShowOnlyWhenAllowed)
{
    const struct {
        const char* Name;
        ExitRules Rules;
        InputEvent Event;
        bool Exit;
        bool ShowCursor;
    } cases[] = {
        {"move, move exit off", Rules(false, true, true, true), Move(20, 0), false, true},
        {"key down", Rules(false, false, true, false), Key(InputKind::KeyDown, 'A'), true, false},
        {"key up", Rules(false, false, true, false), Key(InputKind::KeyUp, 'A'), true, false},
        {"system key", Rules(false, false, true, false), Key(InputKind::SystemKeyDown, 'A'), true, false},
        {"key, keyboard off", Rules(true, true, false, false), Key(InputKind::KeyDown, 'A'), false, false},
        {"Esc, keyboard off", Rules(false, false, false, true), Key(InputKind::KeyDown, kKeyEscape), true, false},
        {"Esc, both off", Rules(true, true, false, false), Key(InputKind::KeyDown, kKeyEscape), false, false},
        {"right button", Rules(false, true, false, false), Click(0, 0, MouseButton::Right), true, false},
        {"button, off", Rules(true, false, true, true), Click(0, 0), false, false},
        {"activation", Rules(false, true, false, false), InputEvent{InputKind::Activation}, true, false},
    };
    for (const auto& c : cases) {
        // The reference starts fresh for each case, so one case's move cannot affect the next.
        Point ref{};
        const InputVerdict v = FilterInput(c.Event, c.Rules, ref, kPanel);
        EXPECT_EQ(v.Exit, c.Exit) << c.Name;
        EXPECT_EQ(v.ShowCursor, c.ShowCursor) << c.Name;
    }
}

TEST(DeactivateScrSaver, F1AndF2)
{
    Point ref{};
    ExitRules rules = Rules(false, false, true, true);
    InputVerdict v = FilterInput(Key(InputKind::KeyDown, kKeyF1), rules, ref, kPanel);
    EXPECT_TRUE(v.Exit);
    EXPECT_TRUE(v.UseF1Link);
    // With the keyboard switch off, F1 neither exits nor asks for the link, even though Esc exit
    // is on.
    v = FilterInput(Key(InputKind::KeyDown, kKeyF1), Rules(true, true, false, true), ref, kPanel);
    EXPECT_FALSE(v.Exit);
    EXPECT_FALSE(v.UseF1Link);

    // With the wallpaper key enabled, F2 down sets the wallpaper without exiting, but F2 up is
    // still an ordinary key and exits.
    rules.WallpaperKeyEnabled = true;
    v = FilterInput(Key(InputKind::KeyDown, kKeyF2), rules, ref, kPanel);
    EXPECT_TRUE(v.SetWallpaper);
    EXPECT_FALSE(v.Exit);
    EXPECT_TRUE(FilterInput(Key(InputKind::KeyUp, kKeyF2), rules, ref, kPanel).Exit);
}

TEST(DeactivateScrSaver, PresentationEndsOnlyOnEscAndAdvancesOnClicksOutsideThePanel)
{
    ExitRules rules = Rules(false, false, false, true);
    rules.PresentationMode = true;
    Point ref{0, 0};

    // In presentation mode a 10-pixel move shows the panel and cursor and moves the reference to
    // the event's point, so the next threshold is measured from there.
    InputVerdict v = FilterInput(Move(10, 0), rules, ref, kPanel);
    EXPECT_FALSE(v.Exit);
    EXPECT_TRUE(v.ShowPanel);
    EXPECT_TRUE(v.ShowCursor);
    EXPECT_EQ(ref, (Point{10, 0}));
    EXPECT_FALSE(FilterInput(Move(14, 0), rules, ref, kPanel).ShowPanel);  // 4 from the new reference

    // Only a left click outside the panel advances; a click inside it or with the right button
    // does not. An ordinary key does not exit, but Esc does.
    v = FilterInput(Click(10, 10), rules, ref, kPanel);
    EXPECT_TRUE(v.Next);
    EXPECT_FALSE(v.Exit);
    EXPECT_FALSE(FilterInput(Click(150, 220), rules, ref, kPanel).Next);
    EXPECT_FALSE(FilterInput(Click(10, 10, MouseButton::Right), rules, ref, kPanel).Next);
    EXPECT_FALSE(FilterInput(Key(InputKind::KeyDown, 'A'), rules, ref, kPanel).Exit);
    EXPECT_TRUE(FilterInput(Key(InputKind::KeyDown, kKeyEscape), rules, ref, kPanel).Exit);
}

}  // namespace
}  // namespace ss
