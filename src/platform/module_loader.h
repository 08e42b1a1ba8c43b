#pragma once
// Loads our modules (cmake/modules.cmake): looked for beside the program's own library folder
// (bin/../lib/screenshow), then in the folder they are installed to. A module once loaded stays
// for the rest of the process: the objects it made and the threads of its libraries live that long.

#include <string>

namespace ss {

// The entry point `entry` of the module file `name` ("screenshow-media.so"), or nullptr when it
// does not load; `error` then holds "; why" for each place it was found at, nothing when it was
// found nowhere. Safe from any thread.
void* LoadModuleEntry(const std::string& name, const char* entry, std::string& error);

}  // namespace ss
