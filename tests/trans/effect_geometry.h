#pragma once
// The plane geometry the facts about effects are written in: where an edge has swept, which
// point lies in a triangle or a rounded rectangle, where a turning hand has passed, and the
// sources of sliding and zooming pieces. Coordinates are those of a kW x kH picture; p is the
// fraction of the run.

#include "quadrant_film.h"

#include <vector>

namespace ss::test {

constexpr double W = kW, H = kH;

struct Pt {
    double X, Y;
};

// A frame that shows the new picture in place where `revealed` holds, the old one elsewhere.
using Revealed = std::function<bool(double x, double y, double p)>;
Geometry Reveal(Revealed revealed);

// Whether u lies between `from` and an edge that runs from `from` to `to` over the first
// `share` of the run (all three in picture sizes, e.g. x / W).
bool Swept(double u, double from, double to, double p, double share = 1);

bool InTriangle(Pt a, Pt b, Pt c, double x, double y);
// The rectangle with each corner rounded by a quarter of a cornerW x cornerH ellipse, the
// ellipse reduced to the rectangle's size where it is larger.
bool InRoundRect(double left, double top, double right, double bottom, double cornerW, double cornerH, double x,
                 double y);

// A hand from `pivot` whose free end runs along the picture's border on `path`, leg i taking
// share i of the run; the part it has passed over shows the new picture.
Revealed Hand(Pt pivot, std::vector<Pt> path, std::vector<double> shares);

// A piece of the new picture that slides from offset (X0, Y0) home to its slot within `Ms`
// milliseconds, seen only inside the slot.
struct Slide {
    double Left, Top, Right, Bottom;
    double X0, Y0;
    double Ms = kDuration;
};
// Later pieces cover earlier ones; the old picture shows where none does.
Geometry Slides(std::vector<Slide> slides);

// Rectangles (left, top, width, height) growing from a start to an end rectangle over the
// run, each showing a source rectangle (left, top, right, bottom) of the new picture scaled.
struct Zoom {
    double X0, Y0, W0, H0;
    double X1, Y1, W1, H1;
    double SrcLeft, SrcTop, SrcRight, SrcBottom;
};
Geometry Zooms(std::vector<Zoom> zooms);

}  // namespace ss::test
