/*
 * Reads the single package file that a command names, and turns a PackageError into a runtime
 * error that carries the file's path.
 */
#include "package_operand.h"

#include "commands.h"

#include <stdexcept>

namespace ss {

Package ReadPackageOperand(const CommandLine& line, const std::string& command)
{
    if (line.Operands.size() != 1)
        throw UsageError(command + " takes one file");
    const std::string& path = line.Operands[0];
    try {
        return ReadPackage(path);
    } catch (const PackageError& e) {
        throw std::runtime_error(path + ": not a readable package: " + e.what());
    }
}

}  // namespace ss
