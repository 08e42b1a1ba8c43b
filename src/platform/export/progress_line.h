#pragma once
// The export's progress on one line of stderr, rewritten in place: percent, frames a second and the
// time left. Only when stderr is a terminal; a log or a pipe gets nothing.

#include <chrono>
#include <cstdint>

namespace ss {

class ProgressLine {
public:
    explicit ProgressLine(int64_t total);
    // `done` frames of the total are written; redraws at most a few times a second.
    void Update(int64_t done);
    // Ends the line (the cursor moves on), whatever happened.
    ~ProgressLine();

private:
    using Clock = std::chrono::steady_clock;
    int64_t total_;
    bool shown_;
    bool drawn_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_{};
};

}  // namespace ss
