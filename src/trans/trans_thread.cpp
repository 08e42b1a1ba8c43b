#include "trans/trans_thread.h"

#include "core/clock.h"
#include "core/main_thread_invoker.h"
#include "trans/effect_catalogue.h"

#include <utility>

namespace ss {

namespace {

// The worker's own copies are opaque and draw as plain copies whatever the caller's pictures
// were set to; only the resampling of scaled draws is taken over. The screen ignores alpha, and
// effects that blend one picture over the other need both opaque.
Bitmap32 OpaqueCopy(const Bitmap32& picture, Bitmap32 into)
{
    into.AssignOpaque(picture);
    return into;
}

}  // namespace

TTransThread::TTransThread(TransEngine& engine, int effect, FrameTarget canvas, const Bitmap32& newPicture,
                           FrameHook onFrame, const Bitmap32& oldPicture, TransPictures kept)
    : Effect(effect),
      FNewPic(OpaqueCopy(newPicture, std::move(kept.NewPic))),
      FOldPic(OpaqueCopy(oldPicture, std::move(kept.OldPic))),
      FScratch(std::move(kept.Scratch)),
      FFrame(std::move(kept.Frame)),
      FSpare(std::move(kept.Spare)),
      FBackdrop(std::move(kept.Backdrop)),
      Width(FNewPic.Width()),
      Height(FNewPic.Height()),
      engine_(engine),
      canvas_(std::move(canvas)),
      onFrame_(std::move(onFrame))
{}

// Work pictures of the right size keep their memory and their stale contents. Where the old
// picture covers them that is harmless: every family starts from the old picture, and each
// frame is overwritten whole (by BeginFrame, or by a fade itself) before it is presented.
// Otherwise they start cleared, as new ones do, with the old picture in the frame.
void TTransThread::PrepareWorkPictures()
{
    const bool oldCovers = FOldPic.Width() >= Width && FOldPic.Height() >= Height;
    framesWhole_ = oldCovers;
    for (Bitmap32* picture : {&FScratch, &FFrame, &FSpare}) {
        if (picture->Width() != Width || picture->Height() != Height)
            picture->SetSize(Width, Height);
        else if (!oldCovers)
            picture->Clear(0);
    }
    if (!oldCovers)
        FOldPic.DrawTo(FFrame, 0, 0);
}

// The backdrop starts as a copy of the old picture, made when a frame first needs it: a fade
// needs none before its closing frame, so its first frame comes sooner.
Bitmap32& TTransThread::Backdrop()
{
    if (!backdropReady_) {
        FBackdrop.Assign(FOldPic);
        backdropReady_ = true;
    }
    return FBackdrop;
}

TransPictures TTransThread::TakePictures()
{
    TransPictures pictures;
    for (auto [from, to] : {std::pair{&FNewPic, &pictures.NewPic}, std::pair{&FOldPic, &pictures.OldPic},
                            std::pair{&FScratch, &pictures.Scratch}, std::pair{&FFrame, &pictures.Frame},
                            std::pair{&FSpare, &pictures.Spare}, std::pair{&FBackdrop, &pictures.Backdrop}})
        *to = std::exchange(*from, Bitmap32());
    return pictures;
}

void TTransThread::Execute()
{
    TransFlags& flags = Flags();
    try {
        PrepareWorkPictures();
        if (Effect < 0 || Effect > kEffectCount)
            Effect = Rng().Range(1, kEffectCount);
        if (Effect == 0) {
            CutTransition();
        } else {
            const EffectEntry& entry = kEffects[Effect - 1];
            FSrcRect = FDstRect = Rect{};
            entry.Family->Run(*this, entry.Index);
        }
        if (!flags.TransNoFinalFrame)
            DrawClosingFrame();
    } catch (...) {
        // A failed transition must not stop the show: the completion action still runs.
    }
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

// The new picture covers the frame: unless it is drawn blended, nothing under it shows, and no
// frame follows that would need it committed to the backdrop.
void TTransThread::DrawClosingFrame()
{
    FSrcRect = FDstRect = Rect{0, 0, Width, Height};
    if (FNewPic.Mode == DrawMode::Opaque) {
        FNewPic.DrawTo(FFrame, FDstRect, FSrcRect);
    } else {
        BeginFrame();
        DrawNew();
    }
    PresentFrame();
}

bool TTransThread::BeginFrame()
{
    Backdrop().DrawTo(FFrame, 0, 0);
    return true;
}

void TTransThread::DrawNew()
{
    FNewPic.DrawTo(FFrame, FDstRect, FSrcRect);
    FFrame.DrawTo(Backdrop(), FDstRect, FDstRect);
}

void TTransThread::CommitNew()
{
    FNewPic.DrawTo(Backdrop(), FDstRect, FSrcRect);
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

// A frame drawn whole goes to the screen itself, in exchange for the pixels the screen showed
// last. Where the old picture leaves part of the frame undrawn, that part stays from frame to
// frame, so the screen gets a copy.
void TTransThread::ShowFrame()
{
    if (onFrame_)
        onFrame_(FFrame);
    if (!canvas_)
        return;
    if (framesWhole_) {
        canvas_(FFrame);
    } else {
        screenCopy_.Assign(FFrame);
        canvas_(screenCopy_);
    }
}

uint32_t TTransThread::MsClock()
{
    return engine_.GetClock().MsClock();
}

void TTransThread::Sleep(uint32_t ms)
{
    engine_.GetClock().Sleep(ms);
}

void TTransThread::FramePause(uint32_t ms)
{
    engine_.GetClock().FramePause(ms);
}

bool TTransThread::FrameWanted()
{
    return engine_.GetClock().FrameWanted();
}

bool TTransThread::Stopped() const
{
    return engine_.Flags.TransAbort || engine_.Flags.TransSkip;
}

}  // namespace ss
