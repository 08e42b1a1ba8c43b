#pragma once
// Effects 101 and 102: a block an eighth of the picture across travels a rectangular spiral,
// outwards from the centre or inwards from the top-left corner, leaving the new picture behind.

namespace ss {

class TTransThread;

void RunSpiralEffect(TTransThread& t, int index);

}  // namespace ss
