#pragma once

namespace ss {

// The show uses at most this many monitors; further ones stay as they are.
constexpr int kMaxMonitors = 5;

}  // namespace ss
