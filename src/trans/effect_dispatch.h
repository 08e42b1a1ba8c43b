#pragma once
// From an effect number to the family that draws it.

namespace ss {

class TTransThread;

// Runs effect 1..120 with its family; an effect whose family is missing draws nothing, so
// the closing frame makes it a cut. Returns whether a family ran.
bool RunEffectFamily(TTransThread& t, int effect);

} // namespace ss
