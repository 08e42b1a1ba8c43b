#pragma once
// Effects 96..100: the new picture revealed piece by piece in a random order: lines, grid
// cells, or ellipses centred on grid points.

namespace ss {

class TTransThread;

void RunRandomEffect(TTransThread& t, int index);

}  // namespace ss
