#pragma once
// The transition engine: runs one transition at a time in a worker thread (TTransThread) that
// composes each frame from the old and the new picture and has the main thread show it.
//
// The flags are shared by the main thread and the worker, each written by one side and polled
// by the other; they belong to an engine instance so that several engines can run side by side
// (tests, the offline export).

#include "core/bitmap32.h"
#include "core/random.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

namespace ss {

class Clock;
class MainThreadInvoker;
class TTransThread;

struct TransFlags {
    std::atomic<bool> TransRunning{false};       // set by StartTransition, cleared when the worker ends
    std::atomic<bool> TransAbort{false};         // stop now: the show is finishing, or a preview is cancelled
    std::atomic<bool> TransSkip{false};          // cut the running transition short (Next, Back)
    std::atomic<bool> TransNoFinalFrame{false};  // the show is closing: no closing full frame
    std::atomic<int> TransDuration{4000};        // ms, of the current transition
    std::atomic<uint32_t> TransLoopStart{0};     // ms, written by the family frame loops
};

// The six pictures of a worker. The engine keeps them between transitions so that the next
// one of the same size reuses their memory: fresh screen-sized buffers are mapped anew by the
// allocator and cost a page fault per page at first touch.
struct TransPictures {
    Bitmap32 NewPic, OldPic, Scratch, Frame, Spare, Backdrop;
};

// Main thread, once per frame: adds the animated overlays to the frame before it is shown.
using FrameHook = std::function<void(Bitmap32& frame)>;
// Main thread, once per frame: puts the frame on screen, unscaled at (0, 0). It may keep the
// frame's pixels and leave the frame others of the same size in exchange (SwapPixels): the worker
// draws the next frame over them.
using FrameTarget = std::function<void(Bitmap32& frame)>;

class TransEngine {
public:
    TransEngine(Clock& clock, MainThreadInvoker& invoker);
    // Stops a running worker and waits for it. Only safe once the main thread no longer has
    // to serve the worker's hand-overs, i.e. after the completion action has run.
    ~TransEngine();
    TransEngine(const TransEngine&) = delete;
    TransEngine& operator=(const TransEngine&) = delete;

    TransFlags Flags;

    // Main thread. Copies both pictures (the caller may change its own as soon as this returns)
    // and starts a worker that plays `effect` (0 = cut, 1..120, anything else = random) over
    // `duration` ms. `onDone` runs on the main thread, exactly once, after the worker has
    // ended. Returns false, with TransRunning clear and `onDone` not called, when no worker
    // could be started.
    bool StartTransition(FrameTarget canvas, const Bitmap32& newPicture, int effect, int duration, FrameHook onFrame,
                         const Bitmap32& oldPicture, std::function<void()> onDone);

    Clock& GetClock() { return clock_; }
    MainThreadInvoker& Invoker() { return invoker_; }
    // Reseeded from the clock at every start; used only by the running worker.
    Random& Rng() { return rng_; }

private:
    friend class TTransThread;
    struct Worker;

    void Finish(Worker* worker);

    Clock& clock_;
    MainThreadInvoker& invoker_;
    Random rng_;
    std::atomic<TTransThread*> current_{nullptr};
    std::list<std::unique_ptr<Worker>> workers_;  // main thread only
    TransPictures kept_;                          // main thread only; the last worker's pictures
};

}  // namespace ss
