#pragma once
// Effects 23..64: wipes, band patterns and line patterns revealing the new picture in place.

namespace ss {

class TTransThread;

void RunUnfoldEffect(TTransThread& t, int index);

}  // namespace ss
