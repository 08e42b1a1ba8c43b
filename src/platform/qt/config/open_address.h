#pragma once
// Hands a web address the panel decided to open (web_address.h) to the desktop's browser.

#include <optional>
#include <string>

namespace ss {

// Nothing happens for nothing, and nothing is reported when the desktop fails to open it.
void OpenWebAddress(const std::optional<std::string>& address);

}  // namespace ss
