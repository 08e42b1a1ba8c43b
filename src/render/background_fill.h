#pragma once
// Two-colour gradient backgrounds in eight styles.

#include "core/bitmap32.h"
#include "core/geometry.h"

#include <cstdint>

namespace ss {

// a·b ÷ c with a 64-bit product, rounded to nearest with halves away from zero. Like the system
// function of that name, c = 0 or a result outside the int range gives -1.
int MulDiv(int a, int b, int c);

// Colour of step i of n between two Windows colours, per channel (each kept to its low 8 bits):
// colour1 at i = 0, colour2 at i = n. n = 0 gives colour1. Result 0xFFRRGGBB.
Color32 GradientStep(int32_t colour1, int32_t colour2, int i, int n);

enum BackgroundStyle : int {
    HorizontalBands = 1,
    VerticalBands = 2,
    ShrinkingEllipses = 3,
    ShrinkingRectangles = 4,
    MirroredRows = 5,
    MirroredColumns = 6,
    TriangleFans = 7,
    DiagonalQuadrilaterals = 8,
};

// Paints `style` from colour1 to colour2 (Windows colours) over (0, 0, area.Width(), area.Height())
// of the canvas. Styles outside 1..8 paint colour1 flat.
void FillBackground(Bitmap32& canvas, int style, int32_t colour1, const Rect& area, int32_t colour2);

}  // namespace ss
