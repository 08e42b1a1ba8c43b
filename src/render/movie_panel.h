#pragma once
// Where a Flash movie or video clip plays in its monitor's frame ("PlaceMoviePanel").

#include "core/geometry.h"

namespace ss {

class Random;

// The panel for content of rectangle `content` (its natural size) under size `mode` on a W x H
// screen. The rule keeps the original player's one-pixel-larger panels: a clip of its screen's
// size plays in a (W + 1) x (H + 1) panel. The random modes draw from `random`.
Rect PlaceMoviePanel(int mode, int W, int H, const Rect& content, Random& random);

}  // namespace ss
