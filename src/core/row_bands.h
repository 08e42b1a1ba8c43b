#pragma once
// Picture-wide passes shared between the calling thread and one helper thread, by rows.
//
// A 4K frame is a 33 MB pass per copy or blend, too much for one core at 60 frames a second.
// The rows are handed out in chunks to whichever of the two threads is free, so a helper that
// is slow to wake (the other core busy) only means the caller does more of them itself. One
// caller at a time gets the helper; any other one (the frame loop while the transition worker
// has it, or a pass nested in a banded pass) does its rows alone. Single-core processes never
// start the helper.

#include <cstdint>
#include <functional>

namespace ss {

// Runs drawRows over [top, bottom) in chunks of rows, on this thread and possibly the helper,
// and returns when every row is done. drawRows must write only the rows it is given and read
// nothing another chunk writes: then the pixels are the same however the rows were split.
// Passes below about a megabyte (rows x rowPixels) run here, whole.
void ForRowBands(int top, int bottom, int64_t rowPixels, const std::function<void(int top, int bottom)>& drawRows);

}  // namespace ss
