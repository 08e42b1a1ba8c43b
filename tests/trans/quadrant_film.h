#pragma once
// Effects played on a pair of pictures with one colour per quadrant, filmed at a few fractions
// of their duration, and the checks that tell which picture, and which quadrant of it, each
// part of a frame shows.

#include "core/bitmap32.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace ss::test {

constexpr int kW = 80, kH = 60;
constexpr int kDuration = 1000;  // ms

enum class Pic { Old, New, Any };

// Quadrant 0 is the top left, 1 the top right, 2 the bottom left, 3 the bottom right. Old
// colours are red and new ones blue, with the same green per quadrant, so a blend of the two
// pictures shows in red and blue and keeps its quadrant's green.
Color32 QuadrantColor(Pic pic, int quadrant);
Bitmap32 QuadrantPicture(Pic pic);
int QuadrantOf(double x, double y);

struct Shot {
    Bitmap32 Frame;
    double P = 0;   // when it was shown, as a fraction of the duration
    int Index = 0;  // frames shown before it
};

struct Film {
    std::vector<Shot> Shots;  // what the screen showed at each fraction asked for
    Shot Last;                // the closing frame
    int Frames = 0;
    // Per pixel (x + y kW): the first frame that showed the new picture there in place; -1
    // when only the closing frame did.
    std::vector<int> FirstNew;
};

// Plays `effect` over kDuration from the old quadrant picture to the new one.
Film PlayEffect(int effect, std::span<const double> fractions, uint64_t seed = 1);

// Where a point of the frame comes from: a point of the old or the new picture, or either.
struct Source {
    Pic Picture;
    double X = 0, Y = 0;
};
using Geometry = std::function<Source(double x, double y, double p)>;

// How far from a pixel's centre the geometry must agree with itself before the pixel is checked.
struct Margin {
    double X = 1.5, Y = 1.5;
};

// Each pixel shows the colour of the quadrant its source lies in, wherever the sources of the
// points within the margin of the pixel's centre agree on picture and quadrant and keep the
// margin from the quadrants' borders. Nearer to an edge of a piece or of a quadrant it may show
// anything. Returns how many pixels it checked.
int ExpectGeometry(const Shot& shot, const Geometry& geometry, Margin margin = {});

// Share of the pixels in `zone` that show the new picture; every pixel of the frame must show
// one of the pictures in place. NaN for a zone of fewer than `atLeast` pixels.
double ShareNew(const Shot& shot, const std::function<bool(double x, double y)>& zone, int atLeast = 100);
inline double ShareNew(const Shot& shot)
{
    return ShareNew(shot, [](double, double) { return true; });
}

}  // namespace ss::test
