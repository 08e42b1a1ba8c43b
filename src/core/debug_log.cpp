#include "core/debug_log.h"

namespace ss {

void DebugLog(const std::string&) {}

} // namespace ss
