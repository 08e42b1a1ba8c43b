#pragma once
// Effects 103..114: the new picture, its halves or its quarters grow from a point or a line
// to their place over the old picture.

namespace ss {

class TTransThread;

void RunZoomEffect(TTransThread& t, int index);

}  // namespace ss
