#pragma once

namespace ss {

// The Windows version number several parts of the player consult: -1 unknown, 0 Windows 95 ...
// 7 NT 6.x. Every other system, this one included, is "unknown".
inline int OsVersionId() { return -1; }

} // namespace ss
