#include "trans/effects_fade.h"

#include "core/row_bands.h"
#include "trans/rounding.h"
#include "trans/trans_thread.h"

#include <algorithm>

namespace ss {

namespace {

struct FadeStep {
    double Q;   // alpha added per step
    int Delay;  // ms per step, and between frames where no display sets their pace
};

// The alpha step per 10 to 25 ms for a fade lasting about `duration`.
// A factor of 1.1 cannot jump over that band, so the search ends for every positive duration.
FadeStep SearchStep(int duration)
{
    double q = 1.1;
    int d = 0;
    do {
        if (d <= 25)
            q *= 1.1;
        else
            q /= 1.1;
        d = FloorInt(duration / (255 / q));
    } while (d < 10 || d > 25);
    return {q, d};
}

void RestoreOpaque(Bitmap32& picture)
{
    picture.Mode = DrawMode::Opaque;
    picture.MasterAlpha = 255;
}

// A fade covers the whole frame, so it composes straight into the frame: nothing of the backdrop
// shows through. Bands of rows keep what the first draw of a band leaves in the cache while the
// second one blends over it; the bands are shared out with the helper thread, as one pass.
constexpr int kBandRows = 16;

template <class ComposeBand>
void ComposeInBands(TTransThread& t, ComposeBand composeBand)
{
    ForRowBands(0, t.Height, t.Width, [&](int top, int bottom) {
        for (int y = top; y < bottom; y += kBandRows)
            composeBand(Rect{0, y, t.Width, std::min(y + kBandRows, bottom)});
    });
}

// The frame is old x (1 - m) + new x m, m = rint(a) / 255: one pass where the old picture
// covers the frame.
void ComposeCrossfade(TTransThread& t, double a)
{
    const int weight = Rint(a);
    t.FNewPic.MasterAlpha = uint8_t(std::clamp(weight, 0, 255));
    if (t.FOldPic.Width() >= t.Width && t.FOldPic.Height() >= t.Height) {
        t.FNewPic.DrawOver(t.FOldPic, t.FFrame, Rect{0, 0, t.Width, t.Height});
        return;
    }
    ComposeInBands(t, [&](const Rect& band) {
        t.FOldPic.DrawTo(t.FFrame, band, band);
        if (weight > 0)
            t.FNewPic.DrawTo(t.FFrame, band, band);
    });
}

// Darkens the old picture to black over the first half, brightens into the new one after.
// The black is opaque: blended over a transparent destination, a picture would keep its full
// colours and only gain alpha, which the screen ignores.
void ComposeFadeToBlack(TTransThread& t, double a)
{
    Bitmap32& picture = a < 127 ? t.FOldPic : t.FNewPic;
    const int weight = a < 127 ? 255 - Rint(2 * a) : std::min(255, (Rint(a) - 127) * 2);
    picture.MasterAlpha = uint8_t(std::clamp(weight, 0, 255));
    ComposeInBands(t, [&](const Rect& band) {
        t.FFrame.FillRect(band, 0xFF000000);
        if (weight > 0)
            picture.DrawTo(t.FFrame, band, band);
    });
}

}  // namespace

void RunFadeEffect(TTransThread& t, int index)
{
    const int D = t.Flags().TransDuration;
    if (D <= 0)
        return;  // no step fits; the closing frame makes it a cut
    const FadeStep step = SearchStep(D);

    // Both pictures are opaque, so only the master alpha weighs in.
    t.FNewPic.Mode = DrawMode::Blend;
    if (index == 2)
        t.FOldPic.Mode = DrawMode::Blend;

    uint32_t last = t.MsClock();
    for (double a = 1.0; a < 255 && !t.Stopped();) {
        t.BeginScratch();
        t.Flags().TransLoopStart = last;
        if (index == 1)
            ComposeCrossfade(t, a);
        else
            ComposeFadeToBlack(t, a);
        t.EndScratch(true, uint8_t(std::clamp(Rint(a), 0, 255)));
        t.PresentFrame();
        t.FramePause(uint32_t(std::min(step.Delay, 100)));
        // The alpha rises by Q every Delay ms, and each frame shows it as far as it has risen:
        // frames a step apart add exactly Q, frames a refresh apart a part of it, and slow frames
        // do not stretch the fade.
        const uint32_t now = t.MsClock();
        a += step.Q * (double(now - last) / step.Delay);
        last = now;
    }

    // The closing frame draws the new picture as it is.
    RestoreOpaque(t.FNewPic);
    RestoreOpaque(t.FOldPic);
}

}  // namespace ss
