/*
 * Maps an effect number to the function that draws its family, passing the number's place within
 * that family's range. Numbers in no range run nothing and return false.
 */
#include "trans/effect_dispatch.h"

#include "trans/effects_box.h"
#include "trans/effects_ellipse.h"
#include "trans/effects_fade.h"
#include "trans/effects_fade_unfold.h"
#include "trans/effects_line_drop.h"
#include "trans/effects_random.h"
#include "trans/effects_shape.h"
#include "trans/effects_slide.h"
#include "trans/effects_spiral.h"
#include "trans/effects_unfold.h"
#include "trans/effects_zoom.h"

namespace ss {

namespace {

using FamilyRun = void (*)(TTransThread& t, int index);

struct FamilyEntry {
    int First;  // effect number of the family's index 1
    int Last;
    FamilyRun Run;
};

// One line per family, in effect-number order.
constexpr FamilyEntry kFamilies[] = {
    {1, 22, RunSlideEffect},
    {23, 64, RunUnfoldEffect},
    {65, 68, RunLineDropEffect},
    {69, 69, RunBoxOutEffect},
    {70, 70, RunBoxInEffect},
    {71, 76, RunEllipseEffect},
    {77, 95, RunShapeEffect},
    {96, 100, RunRandomEffect},
    {101, 102, RunSpiralEffect},
    {103, 114, RunZoomEffect},
    {115, 116, RunFadeEffect},
    {117, 120, RunFadeUnfoldEffect},
};

} // namespace

bool RunEffectFamily(TTransThread& t, int effect)
{
    for (const FamilyEntry& family : kFamilies) {
        if (effect >= family.First && effect <= family.Last) {
            // The index counts from 1 within the range: effect 30 in 23..64 gives 30 - 23 + 1 = 8.
            family.Run(t, effect - family.First + 1);
            return true;
        }
    }
    // Effect 0 (a cut) and numbers above 120 end here.
    return false;
}

} // namespace ss
