/*
 * Runs one TransEngine transition on the virtual clock: Start hands the engine a canvas that
 * records each shown frame, and Step either runs a queued hand-over or advances the clock to the
 * worker's next wake-up, which RunUntil and RunToEnd repeat.
 */
#include "trans_harness.h"

#include <cstring>

namespace ss::test {

Bitmap32 CodedPicture(int id, int width, int height)
{
    Bitmap32 picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, Coded(id, x, y));
    }
    return picture;
}

bool SamePixels(const Bitmap32& a, const Bitmap32& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y) {
        // Compares row by row, only the Width() pixels of each scan line.
        if (std::memcmp(a.ScanLine(y), b.ScanLine(y), size_t(a.Width()) * sizeof(Color32)) != 0)
            return false;
    }
    return true;
}

// Refresh k comes at k x 50/3 ms, rounded up to the millisecond.
void DisplayPacedClock::FramePause(uint32_t /*ms*/)
{
    const uint64_t now = time_.MsClock();
    // refresh(k) rounds k x 50/3 up; k starts at or below the current refresh and steps on until
    // one lies strictly after now. At now = 17: k = 1 gives 17, not later, so k = 2 gives 34 and
    // the sleep is 17 ms. The requested ms is ignored.
    auto refresh = [](uint64_t k) { return (k * 50 + 2) / 3; };
    uint64_t k = now * 3 / 50;
    while (refresh(k) <= now)
        ++k;
    time_.Sleep(uint32_t(refresh(k) - now));
}

TransHarness::TransHarness(int newWidth, int newHeight, int oldWidth, int oldHeight, Pacing pacing)
    : Engine(pacing == Pacing::Display ? static_cast<ss::Clock&>(Display) : Clock, Invoker),
      NewPic(CodedPicture(kNewId, newWidth, newHeight)),
      OldPic(CodedPicture(kOldId, oldWidth, oldHeight))
{}

TransHarness::~TransHarness()
{
    Engine.Flags.TransAbort = true;
    Engine.Flags.TransNoFinalFrame = true;
    // Drains with no time limit until nothing is queued or scheduled.
    while (Step(false, 0)) {
    }
}

bool TransHarness::Start(int effect, int duration)
{
    // Frames is counted before OnShown runs, so the first frame sees 1; FrameCost is charged only
    // after LastFrameTime is taken.
    auto canvas = [this](const Bitmap32& frame) {
        LastFrame = frame;
        LastFrameTime = Clock.MsClock();
        ++Frames;
        if (OnShown)
            OnShown(frame);
        if (FrameCost)
            Clock.Advance(FrameCost);
    };
    return Engine.StartTransition(canvas, NewPic, effect, duration, nullptr, OldPic, [this] { ++Completions; });
}

bool TransHarness::Step(bool limited, uint32_t limit)
{
    // Lets the worker reach its next block or sleep first, so pending hand-overs and wake times
    // are settled before they are looked at.
    Clock.WaitUntilIdle();
    if (Invoker.RunPending() > 0)
        return true;
    uint32_t wake = 0;
    // The signed difference keeps the limit test right when the clock wraps past zero.
    if (Clock.NextWake(wake) && (!limited || int32_t(wake - limit) <= 0)) {
        Clock.AdvanceTo(wake);
        return true;
    }
    return false;
}

void TransHarness::RunUntil(uint32_t time)
{
    while (Step(true, time)) {
    }
}

bool TransHarness::RunToEnd()
{
    while (Completions == 0) {
        if (!Step(false, 0))
            return false;
    }
    return true;
}

}  // namespace ss::test
