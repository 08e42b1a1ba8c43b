#pragma once
// What `build` tells the author before the show is written: one line for each item, picture or
// value that will not play as the author expects. The show is built anyway unless --strict.

#include "manifest.h"

#include <string>
#include <vector>

namespace ss {

// The manifest with its files loaded. Each picture is decoded once, at reduced scale where its
// format allows; the pictures are decoded side by side on every core. Lines name the manifest,
// the field or entry ("items[3] \"beach.jpg\"") and the problem, in manifest order.
std::vector<std::string> CheckShow(const Manifest& manifest);

}  // namespace ss
