#pragma once
// The diagnostic sink. Release players keep quiet: what is sent here is dropped, but the texts stay
// at their call sites so that a diagnostic build can print them.

#include <string>

namespace ss {

void DebugLog(const std::string& text);

} // namespace ss
