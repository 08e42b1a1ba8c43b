#pragma once
// A worker's synchronous hand-over that its stop request cuts short. A worker that waits in
// MainThreadInvoker::Invoke cannot be joined by the main thread; one that waits here is
// released the moment its stop is requested, so the main thread can stop and join it from
// within its own event handling (a show closing while a download hangs).

#include "core/main_thread_invoker.h"

#include <functional>
#include <stop_token>

namespace ss {

// Worker thread: runs `call` on the main thread and returns true once it has run. When `stop`
// is requested first, returns false at once and `call` never runs (a call already running is
// waited for).
bool InvokeUnlessStopped(MainThreadInvoker& invoker, const std::function<void()>& call, std::stop_token stop);

}  // namespace ss
