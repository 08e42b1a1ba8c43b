#pragma once
// Effects 69 and 70: a centred box with the picture's aspect ratio, growing with the new
// picture (index 1, Box Out) or shrinking with the old one (index 2, Box In).

namespace ss {

class TTransThread;

void RunBoxEffect(TTransThread& t, int index);

}  // namespace ss
