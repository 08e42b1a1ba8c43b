#pragma once
// The package in the one file that inspect, feeds and updates each take.

#include "command_line.h"
#include "package/package.h"

#include <string>

namespace ss {

// UsageError unless the command got exactly one file; a runtime error naming the file when it
// holds no readable package.
Package ReadPackageOperand(const CommandLine& line, const std::string& command);

}  // namespace ss
