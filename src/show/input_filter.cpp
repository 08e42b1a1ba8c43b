/*
 * Turns one input event and the allowed exit rules into a set of flags that the caller acts on. A
 * mouse move counts only beyond the threshold from the reference point, and in a presentation the
 * reference point follows the cursor. Later checks override earlier ones: Esc can force an exit,
 * and F2 cancels one.
 */
#include "show/input_filter.h"

#include "core/debug_log.h"

#include <cstdlib>

namespace ss {

namespace {

bool IsKey(InputKind k)
{
    return k == InputKind::KeyDown || k == InputKind::KeyUp || k == InputKind::SystemKeyDown ||
           k == InputKind::SystemKeyUp;
}

// What the remote controls of presenters send, besides the click.
bool IsNextKey(int key)
{
    return key == kKeyRight || key == kKeyDown || key == kKeyPageDown || key == kKeySpace;
}
bool IsBackKey(int key)
{
    return key == kKeyLeft || key == kKeyUp || key == kKeyPageUp;
}

}  // namespace

InputVerdict FilterInput(const InputEvent& event, const ExitRules& rules, Point& referencePoint, const Rect& panel)
{
    InputVerdict v;
    if (event.Kind == InputKind::MouseMove) {
        DebugLog("Detected Mouse Move");
        const Point p = event.Position;
        // Strictly more than 5 pixels on either axis: a move of exactly 5 is not a move.
        const bool moved = std::abs(p.X - referencePoint.X) > kMouseMoveThreshold ||
                           std::abs(p.Y - referencePoint.Y) > kMouseMoveThreshold;
        if (rules.PresentationMode && moved) {
            referencePoint = p;
            v.ShowPanel = true;
            v.ShowCursor = true;
        }
        if (!rules.ExitMouseMove && moved)
            v.ShowCursor = true;
        else
            v.Exit = moved;
    } else {
        const bool leftPress = event.Kind == InputKind::ButtonDown && event.Button == MouseButton::Left;
        // A left press inside the panel only follows the exit rules for buttons.
        if (rules.PresentationMode && leftPress && !panel.Contains(event.Position.X, event.Position.Y))
            v.Next = true;
        if (rules.PresentationMode && event.Kind == InputKind::KeyDown) {
            v.Next = v.Next || IsNextKey(event.Key);
            v.Back = IsBackKey(event.Key);
        }
        bool byRow = false;
        if (IsKey(event.Kind)) {
            // Key down, key up and both system-key kinds all follow ExitKeyboard.
            v.Exit = rules.ExitKeyboard;
            byRow = true;
        } else if (event.Kind == InputKind::Activation || event.Kind == InputKind::ButtonDown) {
            v.Exit = rules.ExitMouseButton;
            byRow = true;
        }
        if (byRow && v.Exit)
            DebugLog("Detected Mouse Click or Key Press or App Activate");
        if (event.Kind == InputKind::KeyDown && event.Key == kKeyEscape && rules.ExitESC)
            v.Exit = true;
    }
    // The F1 link is used only when this same key press ends the show.
    if (event.Kind == InputKind::KeyDown && event.Key == kKeyF1 && v.Exit)
        v.UseF1Link = true;
    if (event.Kind == InputKind::KeyDown && event.Key == kKeyF2 && rules.WallpaperKeyEnabled) {
        v.SetWallpaper = true;
        // F2 never ends the show, even when ExitKeyboard would.
        v.Exit = false;
    }
    return v;
}

}  // namespace ss
