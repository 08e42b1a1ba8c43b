#pragma once
// Effects 69 and 70: a centred box with the picture's aspect ratio, growing with the new
// picture (Box Out) or shrinking with the old one (Box In).

namespace ss {

class TTransThread;

void RunBoxOutEffect(TTransThread& t, int index);
void RunBoxInEffect(TTransThread& t, int index);

} // namespace ss
