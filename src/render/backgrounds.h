#pragma once
// The per-monitor backgrounds every picture is composed over.

#include "core/bitmap32.h"

#include <cstdint>
#include <span>

namespace ss {

class Random;

// Copies the desktop area of one monitor to (0, 0) of the canvas; the platform provides it.
class DesktopCapture {
public:
    virtual ~DesktopCapture() = default;
    virtual void CaptureDesktop(Bitmap32& canvas, int monitor) = 0;
};

// The package's background choices as they stand now: random colours and style replace the
// package's values and stay until they are drawn anew.
struct BackgroundDesign {
    int32_t Colour1 = 0;  // Windows colours 0x00BBGGRR
    int32_t Colour2 = 0;
    int Style = 1;        // BackgroundStyle
    int PictureMode = 0;  // BackgroundPictureMode
    bool DesktopBackground = false;
    bool RandomColours = false;
    bool RandomStyle = false;
};

// Draws new colours (red, green, blue of colour 1, then of colour 2, each uniform 0..255) and a new
// style (uniform 1..8) where the design asks for them.
void ChooseRandomBackground(BackgroundDesign& design, Random& random);

// Paints every monitor's background at its current size: the desktop copy of that monitor or the
// gradient, then the background picture when there is one (`picture` may be null).
void RenderBackgrounds(std::span<Bitmap32> backgrounds, const BackgroundDesign& design, const Bitmap32* picture,
                       DesktopCapture& desktop);

}  // namespace ss
