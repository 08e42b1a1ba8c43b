#pragma once

namespace ss {

// The processors this process may run on (its affinity, where the system has one), at least 1.
int UsableProcessors();

}  // namespace ss
