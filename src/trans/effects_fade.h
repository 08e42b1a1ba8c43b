#pragma once
// Effects 115 and 116: Crossfade, and Fade To Black (old picture to black, then black to the
// new picture), by a fixed alpha step every 10 to 25 ms.

namespace ss {

class TTransThread;

void RunFadeEffect(TTransThread& t, int index);

}  // namespace ss
