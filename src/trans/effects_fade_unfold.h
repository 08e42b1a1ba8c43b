#pragma once
// Effects 117..120: wipes whose leading edge is a soft band a tenth of the picture across, in
// which the new picture fades in over the old.

namespace ss {

class TTransThread;

void RunFadeUnfoldEffect(TTransThread& t, int index);

}  // namespace ss
