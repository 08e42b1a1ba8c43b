#pragma once
// The list of the show's components: the one place a new capability joins the show.

namespace ss {

struct ShowState;

// Adds every component the package and the settings ask for, in drawing order. Runs once the
// package and the settings are read and the windows are open, before the first item loads.
void AddShowComponents(ShowState& show);

}  // namespace ss
