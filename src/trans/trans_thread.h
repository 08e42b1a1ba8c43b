#pragma once
// The transition worker: its own copies of the pictures, the frame primitives every effect
// family is written in, and the run of one transition (Execute).
//
// Writing an effect family
// ------------------------
// A family is one function `void RunXxxEffect(TTransThread& t, int index)` in its own file
// (effects_xxx.h/.cpp), named by an EffectFamily in effect_catalogue.h and given its effects'
// rows in kEffects there; `index` counts from 1 within the family. It runs on the worker
// thread and composes frames only through the primitives below:
//   - t.BeginFrame() starts a frame as a copy of t.FBackdrop (the old picture plus everything
//     committed so far);
//   - set t.FSrcRect / t.FDstRect, then t.DrawNew() (new picture; the drawn area is committed
//     to the backdrop, so it stays in later frames), t.DrawOld() or t.DrawScratch() (no commit);
//     a draw scales when the two rectangles differ in size;
//   - t.PresentFrame() hands the frame to the main thread and waits until it is shown;
//   - t.Sleep(ms), t.FramePause(ms) and t.MsClock() for all timing (never the system's own
//     clock: tests run on a virtual one), t.Stopped() after every frame (TransAbort or TransSkip).
// The loop: record the start in t.Flags().TransLoopStart, then BeginFrame, draw, PresentFrame,
// pause, until the effect is complete or t.Stopped(). A loop whose frames show the state at the
// time they are made pauses with FramePause: on a display it then makes one frame per refresh.
// A loop whose frames are steps at a pace of its own (a fixed move per frame, pieces spread
// over the time left) sleeps that pace with Sleep; where its steps come faster than the display
// shows frames, it asks FrameWanted before composing one. A loop that finds all its pieces
// complete does not present that last frame: the engine always ends with the whole new picture.
// Durations derive from t.Flags().TransDuration; random numbers come from t.Rng().
// FScratch and FSpare are picture-sized work pictures, contents undefined at start.

#include "core/bitmap32.h"
#include "trans/trans_engine.h"

namespace ss {

class TTransThread {
public:
    // Copies the pictures into `kept` (an earlier worker's, reused where the sizes match);
    // the caller keeps its own. The work pictures are prepared by Execute, off the main thread.
    TTransThread(TransEngine& engine, int effect, FrameTarget canvas, const Bitmap32& newPicture, FrameHook onFrame,
                 const Bitmap32& oldPicture, TransPictures kept = {});

    // The whole transition, on the worker thread: the family's frames, then the closing full
    // frame unless TransNoFinalFrame. Ends by clearing TransRunning.
    void Execute();
    // Main thread, once the worker has ended: its pictures, for the next transition.
    TransPictures TakePictures();

    int Effect;
    Bitmap32 FNewPic;    // size Width x Height, opaque
    Bitmap32 FOldPic;    // the old picture's own size, opaque
    Bitmap32 FScratch;   // size Width x Height
    Bitmap32 FFrame;     // the frame being composed, size Width x Height
    Bitmap32 FSpare;     // size Width x Height
    Bitmap32 FBackdrop;  // the old picture's size; revealed parts of the new picture committed
    int Width;
    int Height;
    Rect FSrcRect;
    Rect FDstRect;

    bool BeginFrame();
    void DrawNew();
    void DrawOld();
    void DrawScratch(bool commit = false);
    // The new picture's FSrcRect committed to the backdrop as DrawNew commits it, without a
    // frame: for a step no frame will show (see FrameWanted).
    void CommitNew();
    // Scratch passes of the hardware output; the software path draws into FScratch directly.
    void BeginScratch() {}
    void EndScratch(bool /*drawNew*/, uint8_t /*alpha*/) {}
    void PresentFrame();

    uint32_t MsClock();
    void Sleep(uint32_t ms);
    void FramePause(uint32_t ms);
    bool FrameWanted();
    bool Stopped() const;
    TransFlags& Flags() { return engine_.Flags; }
    Random& Rng() { return engine_.Rng(); }

private:
    void ShowFrame();
    void CutTransition();
    void DrawClosingFrame();
    void PrepareWorkPictures();
    Bitmap32& Backdrop();

    TransEngine& engine_;
    FrameTarget canvas_;
    FrameHook onFrame_;
    bool backdropReady_ = false;
    bool framesWhole_ = true;  // every frame is drawn over all of FFrame
    Bitmap32 screenCopy_;      // what the screen gets of a frame that is not
};

}  // namespace ss
