#pragma once
// The live preview of the Effects tab: a click on the effect list stops a preview that runs and
// asks for a new one; the preview timer starts it once the engine is idle, with the effect the list
// has selected (checked or not), for one second, alternating the two sample pictures. The engine
// is the show's own, in its worker thread: the dialog only shows the frames it hands over.

#include "core/bitmap32.h"
#include "trans/trans_engine.h"

namespace ss {

class EffectPreview {
public:
    static constexpr int kTimerInterval = 200;  // ms, tmrPreviewTrans
    static constexpr int kDuration = 1000;      // ms of every preview

    // `show` gets every frame on the main thread.
    EffectPreview(Clock& clock, MainThreadInvoker& invoker, FrameTarget show);
    // Stops a running preview. Its worker may be waiting for the main thread: the invoker must
    // release it (QtMainThreadInvoker::Close) or keep being served until this returns.
    ~EffectPreview();

    // What the preview box shows before the first preview.
    const Bitmap32& OpeningPicture() const { return evening_; }

    // lbEffectsClick.
    void OnListClick();
    // tmrPreviewTrans; `selected` is the list's selected row, -1 when none.
    void OnTimer(int selected);

    bool Running() const { return engine_.Flags.TransRunning; }

private:
    Bitmap32 day_;
    Bitmap32 evening_;
    TransEngine engine_;
    FrameTarget show_;
    bool pending_ = false;
    bool dayNext_ = true;  // the next preview goes from the evening to the day
};

}  // namespace ss
