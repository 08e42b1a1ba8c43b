#pragma once
// Effects 77..95: the new picture revealed through unions of triangles whose corners move
// with time: diagonal wipes, propellers, clock hands, a chaos star, diamonds, a lattice.

namespace ss {

class TTransThread;

void RunShapeEffect(TTransThread& t, int index);

}  // namespace ss
