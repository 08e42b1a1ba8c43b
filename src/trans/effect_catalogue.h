#pragma once
// The catalogue of transition effects: one table of the effects 1..120 with their names and
// the family that draws each, the effect-selection string, and the duration of each effect
// speed.
//
// An effect-selection string holds one byte per effect number (byte 1 = effect 1); it is not
// text. Readers accept any order and repeats; the empty string means every change is a cut.

#include "core/random.h"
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

#include <array>
#include <bitset>
#include <iterator>
#include <string>
#include <string_view>

namespace ss {

class TTransThread;

// One function draws every effect of a family; `index` counts from 1 within the family.
struct EffectFamily {
    std::string_view Name;
    void (*Run)(TTransThread& t, int index);
};

inline constexpr EffectFamily kSlides{"slides", RunSlideEffect};
inline constexpr EffectFamily kUnfolds{"unfolds", RunUnfoldEffect};
inline constexpr EffectFamily kLineDrops{"line drops", RunLineDropEffect};
inline constexpr EffectFamily kBoxes{"boxes", RunBoxEffect};
inline constexpr EffectFamily kEllipses{"ellipses", RunEllipseEffect};
inline constexpr EffectFamily kShapes{"shapes", RunShapeEffect};
inline constexpr EffectFamily kRandomPatterns{"random patterns", RunRandomEffect};
inline constexpr EffectFamily kSpiralSweeps{"spiral sweeps", RunSpiralEffect};
inline constexpr EffectFamily kZooms{"zooms", RunZoomEffect};
inline constexpr EffectFamily kFades{"fades", RunFadeEffect};
inline constexpr EffectFamily kFadeUnfolds{"fade unfolds", RunFadeUnfoldEffect};

struct EffectEntry {
    int Number;  // the row's place in the table, from 1; 0 is a cut
    std::string_view Name;
    const EffectFamily* Family;
    int Index;  // what the family's function is given
};

inline constexpr EffectEntry kEffects[] = {
    {1, "Slide From Up Left", &kSlides, 1},
    {2, "Slide From Up Right", &kSlides, 2},
    {3, "Slide From Bottom Right", &kSlides, 3},
    {4, "Slide From Bottom Left", &kSlides, 4},
    {5, "Slide From Left", &kSlides, 5},
    {6, "Slide From Right", &kSlides, 6},
    {7, "Slide From Bottom", &kSlides, 7},
    {8, "Slide From Up", &kSlides, 8},
    {9, "Door Close", &kSlides, 9},
    {10, "Door Open", &kSlides, 10},
    {11, "Close From Corners", &kSlides, 11},
    {12, "Iris Close", &kSlides, 12},
    {13, "Sliding Jaws Vertical", &kSlides, 13},
    {14, "Falling Columns", &kSlides, 14},
    {15, "Sliding Jaws Horizontal", &kSlides, 15},
    {16, "Sliding Columns", &kSlides, 16},
    {17, "Vertical Two Part Slide", &kSlides, 17},
    {18, "Horizontal Two Part Slide", &kSlides, 18},
    {19, "Sliding Columns From Sides", &kSlides, 19},
    {20, "Sliding Columns From Up & Bottom", &kSlides, 20},
    {21, "Blinds Slide Right", &kSlides, 21},
    {22, "Blinds Slide Left", &kSlides, 22},
    {23, "Unfold From Left", &kUnfolds, 1},
    {24, "Unfold From Right", &kUnfolds, 2},
    {25, "Unfold From Up", &kUnfolds, 3},
    {26, "Unfold From Bottom", &kUnfolds, 4},
    {27, "Unfold From Up Left", &kUnfolds, 5},
    {28, "Unfold From Up Right", &kUnfolds, 6},
    {29, "Unfold From Bottom Right", &kUnfolds, 7},
    {30, "Unfold From Bottom Left", &kUnfolds, 8},
    {31, "Unfold From Both Sides", &kUnfolds, 9},
    {32, "Unfold From Middle To Sides", &kUnfolds, 10},
    {33, "Unfold From All Corners", &kUnfolds, 11},
    {34, "Unfolding Iris", &kUnfolds, 12},
    {35, "Unfolding Vertical Jaws", &kUnfolds, 13},
    {36, "Unfolding Falling Columns", &kUnfolds, 14},
    {37, "Unfolding Horizontal Jaws", &kUnfolds, 15},
    {38, "Unfolding Horizontal Columns", &kUnfolds, 16},
    {39, "Vertical Two Part Unfold", &kUnfolds, 17},
    {40, "Horizontal Two Part Unfold", &kUnfolds, 18},
    {41, "Unfolding Columns Horizontally", &kUnfolds, 19},
    {42, "Unfolding Columns Vertically", &kUnfolds, 20},
    {43, "Vertical Lines From Sides", &kUnfolds, 21},
    {44, "Horizontal Lines From Up & Bottom", &kUnfolds, 22},
    {45, "Vertical Lines From Left & Back", &kUnfolds, 23},
    {46, "Horizontal Lines From Up & Back", &kUnfolds, 24},
    {47, "Horizontal Lines From Left", &kUnfolds, 25},
    {48, "Horizontal Lines From Right", &kUnfolds, 26},
    {49, "Horizontal Lines From Left & Back", &kUnfolds, 27},
    {50, "Horizontal Lines From Right & Back", &kUnfolds, 28},
    {51, "Horizontal Lines From Both Sides", &kUnfolds, 29},
    {52, "Vertical Lines From Up", &kUnfolds, 30},
    {53, "Vertical Lines From Bottom", &kUnfolds, 31},
    {54, "Vertical Lines From Up & Back", &kUnfolds, 32},
    {55, "Vertical Lines From Bottom & Back", &kUnfolds, 33},
    {56, "Vertical Lines From Up & Bottom", &kUnfolds, 34},
    {57, "Cross Lines From Bottom Left", &kUnfolds, 35},
    {58, "Cross Lines From Up Left", &kUnfolds, 36},
    {59, "Cross Lines From Bottom Right", &kUnfolds, 37},
    {60, "Cross Lines From Up Right", &kUnfolds, 38},
    {61, "Sweep From Left", &kUnfolds, 39},
    {62, "Sweep From Up", &kUnfolds, 40},
    {63, "Download From Left", &kUnfolds, 41},
    {64, "Download From Up", &kUnfolds, 42},
    {65, "Line Drop From Right", &kLineDrops, 1},
    {66, "Line Drop From Left", &kLineDrops, 2},
    {67, "Line Drop From Bottom", &kLineDrops, 3},
    {68, "Line Drop From Up", &kLineDrops, 4},
    {69, "Box Out", &kBoxes, 1},
    {70, "Box In", &kBoxes, 2},
    {71, "Ellipse Out", &kEllipses, 1},
    {72, "Ellipse In", &kEllipses, 2},
    {73, "Ellipse From Left", &kEllipses, 3},
    {74, "Ellipse From Right", &kEllipses, 4},
    {75, "Ellipse From Up", &kEllipses, 5},
    {76, "Ellipse From Bottom", &kEllipses, 6},
    {77, "Diagonal Unfold From Up Left", &kShapes, 1},
    {78, "Diagonal Unfold From Up Right", &kShapes, 2},
    {79, "Diagonal Unfold From Bottom Right", &kShapes, 3},
    {80, "Diagonal Unfold From Bottom Left", &kShapes, 4},
    {81, "Propeller Clockwise", &kShapes, 5},
    {82, "Propeller Counter-Clockwise", &kShapes, 6},
    {83, "Clock", &kShapes, 7},
    {84, "Clock Counter-Clockwise", &kShapes, 8},
    {85, "Chaos Star", &kShapes, 9},
    {86, "Window Washer", &kShapes, 10},
    {87, "Triangles", &kShapes, 11},
    {88, "Quarter Clock To Bottom Right", &kShapes, 12},
    {89, "Quarter Clock To Up Left 1", &kShapes, 13},
    {90, "Quarter Clock To Up Left 2", &kShapes, 14},
    {91, "Quarter Clock To Bottom Left", &kShapes, 15},
    {92, "Diamond In", &kShapes, 16},
    {93, "Diamond Out", &kShapes, 17},
    {94, "Diagonal Unfold From Corners 1", &kShapes, 18},
    {95, "Diagonal Unfold From Corners 2", &kShapes, 19},
    {96, "Random Horizontal Lines", &kRandomPatterns, 1},
    {97, "Random Vertical Lines", &kRandomPatterns, 2},
    {98, "Random Rectangles", &kRandomPatterns, 3},
    {99, "Random Ellipses", &kRandomPatterns, 4},
    {100, "Random Large Ellipses", &kRandomPatterns, 5},
    {101, "Sweep From Inside Out", &kSpiralSweeps, 1},
    {102, "Sweep From Outside In", &kSpiralSweeps, 2},
    {103, "Zoom In", &kZooms, 1},
    {104, "Zoom From Up Left", &kZooms, 2},
    {105, "Zoom From Up Right", &kZooms, 3},
    {106, "Zoom From Bottom Left", &kZooms, 4},
    {107, "Zoom From Bottom Right", &kZooms, 5},
    {108, "Zoom From Left", &kZooms, 6},
    {109, "Zoom From Up", &kZooms, 7},
    {110, "Zoom From Right", &kZooms, 8},
    {111, "Zoom From Bottom", &kZooms, 9},
    {112, "Zoom Door Close Horizontal", &kZooms, 10},
    {113, "Zoom Door Close Vertical", &kZooms, 11},
    {114, "Quattro Zoom In", &kZooms, 12},
    {115, "Crossfade", &kFades, 1},
    {116, "Fade To Black", &kFades, 2},
    {117, "Fade Unfold From Left", &kFadeUnfolds, 1},
    {118, "Fade Unfold From Right", &kFadeUnfolds, 2},
    {119, "Fade Unfold From Up", &kFadeUnfolds, 3},
    {120, "Fade Unfold From Bottom", &kFadeUnfolds, 4},
};

constexpr int kEffectCount = int(std::size(kEffects));

// Name of effect 1..120; empty for other numbers.
std::string_view EffectName(int effect);

// Duration in ms of effect speed 1 ("Smooth") .. 10 ("Fast"). Speed 6 lasts longer than 5.
constexpr std::array<int, 10> EffectDurations = {15000, 10000, 6000, 4000, 3000, 3500, 2000, 1500, 1000, 500};
// Speeds outside 1..10 (possible only from an item record) are clamped.
int EffectDuration(int speed);

// Bit i = effect i + 1 is checked.
using EffectList = std::bitset<kEffectCount>;
// The checked effects' numbers in ascending order, one byte each.
std::string EffectListToString(const EffectList& list);
// Bytes outside 1..120 are ignored.
EffectList EffectStringToList(std::string_view selection);

// A byte of the selection drawn uniformly by position, so a repeated number is likelier;
// 0 (a cut) for the empty string. Bytes are returned as they are: the engine turns numbers
// above 120 into a random effect.
int RandomEffect(std::string_view selection, Random& rng);

}  // namespace ss
