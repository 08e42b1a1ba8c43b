#pragma once
// Addresses from the package that the player opens: the Website button, the About box's link, the
// panel's banner, the exit banner and the exit links. Only web pages are opened. A package could
// otherwise name a local file, a "file:" address or a program, and a click on a harmless-looking
// button, or the end of the show, would open or run it.

#include <optional>
#include <string>
#include <string_view>

namespace ss {

// The address to open for `text`, or nothing when it is no web address. Text that does not start
// with "http://" (in any letter case) gets that prefix, unless it starts with "https://". The
// result must then be an http or https address with a host name or IP address, and no spaces or
// control characters; text naming another scheme ("file:", "javascript:", "C:\...") is refused.
std::optional<std::string> WebAddress(std::string_view text);

}  // namespace ss
