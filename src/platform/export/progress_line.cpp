/*
 * Draws the export's progress on stderr, but only when stderr is a terminal. Redraws are throttled
 * by a steady clock that starts at construction, and the destructor ends the line only if
 * something was drawn.
 */
#include "platform/export/progress_line.h"

#include <cstdio>
#include <unistd.h>

namespace ss {

ProgressLine::ProgressLine(int64_t total) : total_(total), shown_(::isatty(STDERR_FILENO) == 1)
{}

void ProgressLine::Update(int64_t done)
{
    const Clock::time_point now = Clock::now();
    // Redraws within 250 ms of the last one are skipped, except the one where done reaches the
    // total, so the final count is drawn.
    if (!shown_ || (now - last_ < std::chrono::milliseconds(250) && done < total_))
        return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    // Example: 300 of 1200 frames after 10 s gives 30 frames/s; 900 / 30 + 0.5 truncates to 30 s,
    // printed as 0:30, at 25%.
    const auto left = int64_t(rate > 0 ? double(total_ - done) / rate + 0.5 : 0);
    std::fprintf(stderr, "\rexport: %3d%%  %lld of %lld frames  %.1f frames/s  %lld:%02lld left  ",
                 int(total_ > 0 ? done * 100 / total_ : 100), static_cast<long long>(done),
                 static_cast<long long>(total_), rate, static_cast<long long>(left / 60),
                 static_cast<long long>(left % 60));
    std::fflush(stderr);
    drawn_ = true;
}

ProgressLine::~ProgressLine()
{
    if (drawn_)
        std::fputc('\n', stderr);
}

}  // namespace ss
