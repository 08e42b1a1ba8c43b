#pragma once
// Plays a transition on the calling thread, as the engine's worker does but without the worker:
// each sleep moves the time on at once and each frame goes straight to the caller. For tests
// that play many effects, where handing every frame across threads costs far more than
// drawing it.

#include "core/clock.h"
#include "core/queue_invoker.h"
#include "trans/trans_engine.h"

#include <cstdint>

namespace ss::test {

// Time that moves only when its one thread sleeps: the frames come as on the virtual clock
// with frames that cost no time.
class SleepClock final : public Clock {
public:
    uint32_t MsClock() override { return Now; }
    void Sleep(uint32_t ms) override { Now += ms; }
    // A display that takes only every ShowEvery-th frame offered.
    bool FrameWanted() override { return asked_++ % ShowEvery == 0; }

    uint32_t Now = 0;
    int ShowEvery = 1;

private:
    int asked_ = 0;
};

class DirectPlayer {
public:
    SleepClock Clock;
    // Made on the playing thread, so a frame's hand-over is a plain call.
    QueueInvoker Invoker{Clock};
    TransEngine Engine{Clock, Invoker};

    // Plays `effect` over `duration` ms from the clock's current time, its random numbers
    // drawn from `seed`; `shown` sees every frame. Like the engine, the player hands the
    // pictures of one play to the next.
    void Play(int effect, int duration, const Bitmap32& newPic, const Bitmap32& oldPic, const FrameTarget& shown,
              uint64_t seed = 1);

private:
    TransPictures kept_;
};

}  // namespace ss::test
