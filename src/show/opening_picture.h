#pragma once
// The show's first picture, prepared while the program is still starting up. Decoding a large
// photo takes about as long as the window system takes to come up, so the two can overlap when
// the show's first item is certain before it starts: a show played in order, one that opens
// with its intro, or one of a single item.

#include "settings/settings_store.h"
#include "show/command_line.h"
#include "show/picture_prefetch.h"

#include <optional>

namespace ss {

// The request the show will make for its first picture on a screen of width x height, when
// nothing left to chance decides it; none otherwise, or when the package cannot be read (the
// show reports that itself).
std::optional<PictureRequest> OpeningPictureRequest(const LaunchOptions& options, const SettingsStore& settings,
                                                    int width, int height);

}  // namespace ss
