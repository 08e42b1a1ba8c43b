#pragma once
// Effects 1..22: whole pictures, halves, quarters and bands sliding into place; Door Open.

namespace ss {

class TTransThread;

void RunSlideEffect(TTransThread& t, int index);

}  // namespace ss
