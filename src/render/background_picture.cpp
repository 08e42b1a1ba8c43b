/*
 * Draws a background picture over a monitor's background in one of four modes, doing nothing when
 * either bitmap is empty. Tiling, and centring a picture that fits, draw it at natural size and
 * blend it by its alpha. Fit, Cover, and Centre with an oversized picture scale it into a
 * rectangle from FitRect or CoverRect through DrawScaled.
 */
#include "render/background_picture.h"

#include "render/fitting.h"
#include "render/fitting_draw_scaled.h"

#include <algorithm>
#include <cstdint>

namespace ss {
namespace {

// Tiles never overlap, so one row of tiles laid side by side and then blended row after row gives
// the same pixels as blending every tile, with far fewer draws for a small picture.
void Tile(Bitmap32& background, const Bitmap32& picture)
{
    const int pw = picture.Width();
    const int ph = picture.Height();
    // One strip of tiles, as tall as the picture, or as the background when that is shorter.
    Bitmap32 row(background.Width(), std::min(ph, background.Height()));
    for (int y = 0; y < row.Height(); ++y) {
        const Color32* src = picture.ScanLine(y);
        Color32* dst = row.ScanLine(y);
        // x % pw repeats the picture across the strip: a 500-wide picture fills columns 0..499,
        // then starts again at 500.
        for (int x = 0; x < row.Width(); ++x)
            dst[x] = src[x % pw];
    }
    row.Mode = DrawMode::Blend;
    // The strip is blended at 0, ph, 2ph and so on; for H = 1080 and ph = 500 that is 0, 500 and
    // 1000.
    for (int64_t y = 0; y < background.Height(); y += ph)
        row.DrawTo(background, 0, int(y));
}

void DrawInto(Bitmap32& background, const Rect& rect, const Bitmap32& picture)
{
    if (rect.IsEmpty())
        return;
    // DrawScaled is given a copy, so `picture` is left untouched.
    Bitmap32 scaled(picture);
    DrawScaled(scaled, background, rect, false, true, nullptr);
}

}  // namespace

void DrawBackgroundPicture(Bitmap32& background, int mode, const Bitmap32& picture)
{
    if (picture.Empty() || background.Empty())
        return;
    const int W = background.Width();
    const int H = background.Height();
    const int pw = picture.Width();
    const int ph = picture.Height();
    switch (static_cast<BackgroundPictureMode>(mode)) {
    case BackgroundPictureMode::Tile: Tile(background, picture); return;
    case BackgroundPictureMode::Centre: {
        // Example: a 1920-wide background and an 800-wide picture give x = 560. A negative x or y
        // means the picture is too large on that axis, and it is fitted instead.
        const int x = (W - pw) / 2;
        const int y = (H - ph) / 2;
        if (x >= 0 && y >= 0) {
            Bitmap32 centred(picture);
            centred.Mode = DrawMode::Blend;
            centred.DrawTo(background, x, y);
            return;
        }
        DrawInto(background, FitRect(W, H, pw, ph), picture);
        return;
    }
    case BackgroundPictureMode::Fit: DrawInto(background, FitRect(W, H, pw, ph), picture); return;
    // Covers for mode 3 and for any value outside 0..3.
    default: DrawInto(background, CoverRect(W, H, pw, ph), picture); return;
    }
}

}  // namespace ss
