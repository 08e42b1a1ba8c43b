/*
 * Picks random colours and a random style for a background design where it asks for them, then
 * paints each monitor's background from the design: either a desktop capture or a gradient, with
 * the optional picture drawn over it.
 */
#include "render/backgrounds.h"

#include "core/random.h"
#include "render/background_fill.h"
#include "render/background_picture.h"

namespace ss {
namespace {

int32_t RandomColour(Random& random)
{
    // The draws come in red, green, blue order, so the same random sequence always gives the same
    // colour.
    const int r = random.Next(256);
    const int g = random.Next(256);
    const int b = random.Next(256);
    // Red goes in the low byte and blue in the third byte, the 0x00BBGGRR order of Windows
    // colours. Each channel is below 256, so the top byte stays zero.
    return int32_t(r | g << 8 | b << 16);
}

}  // namespace

void ChooseRandomBackground(BackgroundDesign& design, Random& random)
{
    if (design.RandomColours) {
        design.Colour1 = RandomColour(random);
        design.Colour2 = RandomColour(random);
    }
    if (design.RandomStyle)
        design.Style = random.Range(1, 8);
}

void RenderBackgrounds(std::span<Bitmap32> backgrounds, const BackgroundDesign& design, const Bitmap32* picture,
                       DesktopCapture& desktop)
{
    for (size_t m = 0; m < backgrounds.size(); ++m) {
        Bitmap32& background = backgrounds[m];
        // The monitor's number is its position in the span.
        if (design.DesktopBackground)
            desktop.CaptureDesktop(background, int(m));
        else
            FillBackground(background, design.Style, design.Colour1, background.BoundsRect(), design.Colour2);
        if (picture)
            DrawBackgroundPicture(background, design.PictureMode, *picture);
    }
}

}  // namespace ss
