/*
 * Moves a band of the new picture across the picture over a fixed time window, with its alpha
 * graded from 255 at one edge to 0 at the other. The constructor fixes the band's start and end
 * positions and the window T0..T1. Each Step places the band for the given time and clips its
 * screen rectangle to the picture. It then copies the new picture's pixels under the band into
 * Band and rewrites Band's alpha. Callers draw Band using SrcRect, DstRect and MaskRect as Step
 * leaves them.
 */
#include "trans/effects_fade_band.h"

#include "trans/rounding.h"

#include <algorithm>
#include <vector>

namespace ss {

namespace {

bool Within(double v, double lo, double hi)
{
    return v >= lo && v <= hi;
}

// Alpha at position i of n across the band, opaque at i = 0 unless `rising`.
uint8_t GradedAlpha(int i, int n, bool rising)
{
    // Example with n = 5, not rising: i = 0 gives 255, i = 2 gives k = 2 and ceil(255 * 2 / 4) =
    // 128, and i = 4 gives 0. A band one pixel across is fully opaque.
    if (n <= 1)
        return 255;
    const int k = rising ? i : n - 1 - i;
    return uint8_t(CeilInt(255.0 * k / (n - 1)));
}

}  // namespace

TFoldFade::TFoldFade(int x0, int y0, int bandW, int bandH, int duration, double x1, double y1, const Bitmap32& newPic,
                     const Bitmap32& oldPic, int kind, uint32_t now)
    : Width(newPic.Width()),
      Height(newPic.Height()),
      X(x0),
      Y(y0),
      BandW(bandW),
      BandH(bandH),
      X0(x0),
      Y0(y0),
      X1(x1),
      Y1(y1),
      NewPic(&newPic),
      OldPic(&oldPic),
      FullRect{x0, y0, x0 + bandW, y0 + bandH},
      Band(bandW, bandH),
      Kind(kind),
      T0(now),
      T1(now + uint32_t(std::max(duration, 0)))
{
    Band.Mode = DrawMode::Blend;
}

bool TFoldFade::Step(uint32_t now)
{
    // Differences, not plain comparisons: the clock wraps.
    const uint32_t elapsed = now - T0;
    // A negative duration was clamped to zero, so T1 - T0 is 0 and the first Step returns false,
    // which also keeps the division below from dividing by zero.
    if (int32_t(elapsed) < 0 || elapsed >= T1 - T0)
        return false;
    const double p = double(elapsed) / double(T1 - T0);
    X = X0 + (X1 - X0) * p;
    Y = Y0 + (Y1 - Y0) * p;

    FullRect = {Rint(std::min(X, X + BandW)), Rint(std::min(Y, Y + BandH)), Rint(std::max(X, X + BandW)),
                Rint(std::max(Y, Y + BandH))};
    SrcRect = FullRect;
    MaskRect = Offset(FullRect, -FullRect.Left, -FullRect.Top);
    // Clipping an edge of the band on screen clips the same edge of the band picture.
    if (SrcRect.Left < 0) {
        // Example: FullRect.Left = -30 moves MaskRect.Left to 30, so the band picture's first 30
        // columns, off screen, are skipped.
        MaskRect.Left -= SrcRect.Left;
        SrcRect.Left = 0;
    }
    if (SrcRect.Top < 0) {
        MaskRect.Top -= SrcRect.Top;
        SrcRect.Top = 0;
    }
    if (SrcRect.Right > Width) {
        MaskRect.Right -= SrcRect.Right - Width;
        SrcRect.Right = Width;
    }
    if (SrcRect.Bottom > Height) {
        MaskRect.Bottom -= SrcRect.Bottom - Height;
        SrcRect.Bottom = Height;
    }

    const bool visible =
        (Within(X, 0, Width) || Within(X + BandW, 0, Width)) && (Within(Y, 0, Height) || Within(Y + BandH, 0, Height));
    if (!visible) {
        SrcRect = DstRect = Rect{};
        return true;
    }
    DstRect = SrcRect;
    NewPic->DrawTo(Band, MaskRect, SrcRect);  // the worker's new picture draws as a plain copy
    GradeAlpha();
    return true;
}

void TFoldFade::GradeAlpha()
{
    const int bw = Band.Width();
    const int bh = Band.Height();
    const bool horizontal = Kind == 1 || Kind == 2;
    const bool rising = Kind == 2 || Kind == 4;
    std::vector<uint8_t> alpha(size_t(horizontal ? bw : bh));
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = GradedAlpha(int(i), int(alpha.size()), rising);
    for (int y = 0; y < bh; ++y) {
        Color32* row = Band.ScanLine(y);
        for (int x = 0; x < bw; ++x) {
            const uint8_t a = horizontal ? alpha[size_t(x)] : alpha[size_t(y)];
            row[x] = (row[x] & 0x00FFFFFF) | Color32(a) << 24;
        }
    }
}

}  // namespace ss
