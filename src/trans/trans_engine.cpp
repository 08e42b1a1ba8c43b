/*
 * Starts each transition on its own std::thread and reaps that thread on the main thread.
 * StartTransition hands the previous worker's pictures from kept_ to the new TTransThread. When
 * the thread body ends, it posts Finish, which joins the thread, takes the pictures back into
 * kept_ and runs the completion action. Workers live in a list, so a new one can start while an
 * earlier one is still waiting to be reaped.
 */
#include "trans/trans_engine.h"

#include "core/clock.h"
#include "core/main_thread_invoker.h"
#include "trans/trans_thread.h"

#include <thread>
#include <utility>

namespace ss {

struct TransEngine::Worker {
    std::unique_ptr<TTransThread> Thread;
    std::function<void()> OnDone;
    std::thread Runner;
};

TransEngine::TransEngine(Clock& clock, MainThreadInvoker& invoker) : clock_(clock), invoker_(invoker)
{}

TransEngine::~TransEngine()
{
    // These flags are set before the joins so that a worker polling them stops early and skips its
    // closing frame.
    Flags.TransAbort = true;
    Flags.TransNoFinalFrame = true;
    for (auto& worker : workers_) {
        if (worker->Runner.joinable())
            worker->Runner.join();
    }
}

bool TransEngine::StartTransition(FrameTarget canvas, const Bitmap32& newPicture, int effect, int duration,
                                  FrameHook onFrame, const Bitmap32& oldPicture, std::function<void()> onDone)
{
    rng_.Seed(clock_.MsClock());
    Flags.TransAbort = false;
    Flags.TransSkip = false;
    Flags.TransRunning = true;
    Flags.TransDuration = duration;
    try {
        auto worker = std::make_unique<Worker>();
        worker->Thread =
            std::make_unique<TTransThread>(*this, effect, std::move(canvas), newPicture, std::move(onFrame), oldPicture,
                                           std::exchange(kept_, TransPictures{}));
        worker->OnDone = std::move(onDone);
        Worker* w = worker.get();
        workers_.push_back(std::move(worker));
        // Execute clears TransRunning only while current_ still points at its own worker.
        current_ = w->Thread.get();
        clock_.WorkerStarted();
        try {
            w->Runner = std::thread([this, w] {
                w->Thread->Execute();
                // The termination event: the main thread reaps the worker and runs the
                // completion action. Queued before the clock hears that the worker is gone.
                invoker_.Post([this, w] { Finish(w); });
                clock_.WorkerFinished();
            });
        } catch (...) {
            clock_.WorkerFinished();
            workers_.pop_back();
            throw;
        }
    } catch (...) {
        current_ = nullptr;
        Flags.TransRunning = false;
        return false;
    }
    return true;
}

void TransEngine::Finish(Worker* worker)
{
    // The join waits for clock_.WorkerFinished, the last step of the thread body.
    worker->Runner.join();
    kept_ = worker->Thread->TakePictures();
    std::function<void()> onDone = std::move(worker->OnDone);
    // onDone is moved out first because removing the worker destroys it; it runs after the
    // removal, so it can start the next transition.
    workers_.remove_if([worker](const std::unique_ptr<Worker>& w) { return w.get() == worker; });
    if (onDone)
        onDone();
}

}  // namespace ss
