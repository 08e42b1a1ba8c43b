#include "platform/qt/frame_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ss {

namespace {

// The times are kept in memory and written when the program ends: a write to the file on every
// frame could wait for the file system now and then and delay the very frames it measures.
class PaintedFrames {
public:
    PaintedFrames()
    {
        const char* name = std::getenv("SCREENSHOW_FRAME_LOG");
        if (name && *name)
            name_ = name;
    }

    ~PaintedFrames()
    {
        if (name_.empty())
            return;
        if (FILE* log = std::fopen(name_.c_str(), "w")) {
            for (const long long ns : times_)
                std::fprintf(log, "%lld\n", ns);
            std::fclose(log);
        }
    }

    void Add()
    {
        // An hour at 240 Hz; a longer run keeps its first hour.
        constexpr size_t kMaxFrames = 240 * 3600;
        if (name_.empty() || times_.size() >= kMaxFrames)
            return;
        using namespace std::chrono;
        times_.push_back(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
    }

private:
    std::string name_;
    std::vector<long long> times_;
};

}  // namespace

void LogPaintedFrame()
{
    static PaintedFrames frames;
    frames.Add();
}

}  // namespace ss
