#include "platform/qt/frame_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace ss {

void LogPaintedFrame()
{
    static FILE* const log = [] {
        const char* name = std::getenv("SCREENSHOW_FRAME_LOG");
        return name && *name ? std::fopen(name, "w") : nullptr;
    }();
    if (!log)
        return;
    using namespace std::chrono;
    const long long ns = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    std::fprintf(log, "%lld\n", ns);
    std::fflush(log);
}

}  // namespace ss
