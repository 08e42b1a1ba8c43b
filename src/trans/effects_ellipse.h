#pragma once
// Effects 71..76: the new picture revealed through a growing ellipse or rounded rectangle,
// from the centre out, from the edges in, or from the middle of one edge.

namespace ss {

class TTransThread;

void RunEllipseEffect(TTransThread& t, int index);

}  // namespace ss
