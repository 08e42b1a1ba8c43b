#include "core/debug_log.h"

#include <atomic>
#include <cstdio>

namespace ss {

namespace {
std::atomic<bool> g_enabled{false};
}

void EnableDebugLog()
{
    g_enabled = true;
}

bool DebugLogEnabled()
{
    return g_enabled;
}

void DebugLog(const std::string& text)
{
    // One call per line: stdio keeps the lines of several threads whole.
    if (g_enabled)
        std::fprintf(stderr, "screenshow: %s\n", text.c_str());
}

}  // namespace ss
