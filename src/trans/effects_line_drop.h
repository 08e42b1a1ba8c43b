#pragma once
// Effects 65..68: a wipe whose edge line is stretched over the part not yet reached.

namespace ss {

class TTransThread;

void RunLineDropEffect(TTransThread& t, int index);

}  // namespace ss
