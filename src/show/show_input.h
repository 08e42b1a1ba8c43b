#pragma once
// Input as the show sees it. The platform turns every mouse, key and activation event its
// windows receive into one InputEvent and hands it to Show::DeactivateScrSaver; the filter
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
    Activation,  // a window or the application gained or lost the focus
};

enum class MouseButton : uint8_t { None, Left, Right, Middle };

// Key codes of the keys the show reacts to by name (the codes of the system the shows were made
// for); any other key carries any other code.
constexpr int kKeyEscape = 0x1B;
constexpr int kKeySpace = 0x20;
constexpr int kKeyPageUp = 0x21;
constexpr int kKeyPageDown = 0x22;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;
constexpr int kKeyF1 = 0x70;
constexpr int kKeyF2 = 0x71;

struct InputEvent {
    InputKind Kind = InputKind::MouseMove;
    Point Position;
    MouseButton Button = MouseButton::None;
    int Key = 0;
};

}  // namespace ss
