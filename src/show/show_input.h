#pragma once
// Input as the show sees it. The platform turns every mouse, key and activation event its
// windows receive into one InputEvent and hands it to TSSWindow::DeactivateScrSaver; the filter
// only looks, so the platform goes on handling the event as usual afterwards.

#include "core/geometry.h"

#include <cstdint>

namespace ss {

enum class InputKind : uint8_t {
    MouseMove,      // Position = cursor position in desktop coordinates
    ButtonDown,     // Position and Button
    KeyDown,        // Key
    KeyUp,          // Key
    SystemKeyDown,  // Alt combinations and the like
    SystemKeyUp,
    Activation,     // a window or the application gained or lost the focus
};

enum class MouseButton : uint8_t { None, Left, Right, Middle };

// Key codes of the keys the show reacts to by name; any other key may carry any other code.
constexpr int kKeyEscape = 0x1B;
constexpr int kKeyF1 = 0x70;
constexpr int kKeyF2 = 0x71;

struct InputEvent {
    InputKind Kind = InputKind::MouseMove;
    Point Position;
    MouseButton Button = MouseButton::None;
    int Key = 0;
};

} // namespace ss
