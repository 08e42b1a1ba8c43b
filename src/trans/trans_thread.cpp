#include "trans/trans_thread.h"

#include "core/clock.h"
#include "trans/effect_dispatch.h"
#include "trans/main_thread_invoker.h"

namespace ss {

namespace {

constexpr int kLastEffect = 120;

// The worker's own copies draw as plain copies whatever the caller's pictures were set to;
// only the resampling of scaled draws is taken over.
Bitmap32 OpaqueCopy(const Bitmap32& picture)
{
    Bitmap32 copy(picture);
    copy.Mode = DrawMode::Opaque;
    copy.MasterAlpha = 255;
    return copy;
}

} // namespace

TTransThread::TTransThread(TransEngine& engine, int effect, FrameTarget canvas, const Bitmap32& newPicture,
                           FrameHook onFrame, const Bitmap32& oldPicture)
    : Effect(effect),
      FNewPic(OpaqueCopy(newPicture)),
      FOldPic(OpaqueCopy(oldPicture)),
      Width(FNewPic.Width()),
      Height(FNewPic.Height()),
      engine_(engine),
      canvas_(std::move(canvas)),
      onFrame_(std::move(onFrame))
{
    FScratch.SetSize(Width, Height);
    FFrame.SetSize(Width, Height);
    FOldPic.DrawTo(FFrame, 0, 0);
    FSpare.SetSize(Width, Height);
    FBackdrop = FOldPic;
}

void TTransThread::Execute()
{
    TransFlags& flags = Flags();
    try {
        if (Effect < 0 || Effect > kLastEffect)
            Effect = Rng().Range(1, kLastEffect);
        if (Effect == 0) {
            CutTransition();
        } else {
            FSrcRect = FDstRect = Rect{};
            RunEffectFamily(*this, Effect);
        }
        if (!flags.TransNoFinalFrame)
            DrawClosingFrame();
    } catch (...) {
        // A failed transition must not stop the show: the completion action still runs.
    }
    FreePictures();
    TTransThread* self = this;
    // A later transition may already have started (a cut clears TransRunning early); its
    // flag is not ours to clear.
    if (engine_.current_.compare_exchange_strong(self, nullptr))
        flags.TransRunning = false;
}

void TTransThread::CutTransition()
{
    BeginFrame();
    FSrcRect = FDstRect = Rect{0, 0, Width, Height};
    DrawNew();
    PresentFrame();
    Flags().TransRunning = false;
}

void TTransThread::DrawClosingFrame()
{
    BeginFrame();
    FSrcRect = FDstRect = Rect{0, 0, Width, Height};
    DrawNew();
    PresentFrame();
}

void TTransThread::FreePictures()
{
    for (Bitmap32* picture : {&FNewPic, &FOldPic, &FScratch, &FFrame, &FSpare, &FBackdrop})
        *picture = Bitmap32();
}

bool TTransThread::BeginFrame()
{
    FBackdrop.DrawTo(FFrame, 0, 0);
    return true;
}

void TTransThread::DrawNew()
{
    FNewPic.DrawTo(FFrame, FDstRect, FSrcRect);
    FFrame.DrawTo(FBackdrop, FDstRect, FDstRect);
}

void TTransThread::DrawOld()
{
    FOldPic.DrawTo(FFrame, FDstRect, FSrcRect);
}

void TTransThread::DrawScratch(bool /*commit*/)
{
    FScratch.DrawTo(FFrame, FDstRect, FSrcRect);
}

void TTransThread::PresentFrame()
{
    engine_.Invoker().Invoke([this] { ShowFrame(); });
}

void TTransThread::ShowFrame()
{
    if (onFrame_)
        onFrame_(FFrame);
    if (canvas_)
        canvas_(FFrame);
}

uint32_t TTransThread::MsClock()
{
    return engine_.GetClock().MsClock();
}

void TTransThread::Sleep(uint32_t ms)
{
    engine_.GetClock().Sleep(ms);
}

bool TTransThread::Stopped() const
{
    return engine_.Flags.TransAbort || engine_.Flags.TransSkip;
}

} // namespace ss
