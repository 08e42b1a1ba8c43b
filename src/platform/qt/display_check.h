#pragma once
// Whether Qt will find a display. Qt aborts the process when it finds none, so the program asks
// first and can say so plainly.

#include <string>

namespace ss {

// Empty when a window system is reachable (or a Qt platform is chosen explicitly); otherwise
// the reason, for the user.
std::string MissingDisplayReason();

} // namespace ss
