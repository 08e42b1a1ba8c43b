#include "commands.h"

#include "command_line.h"
#include "package/package.h"
#include "package_json.h"
#include "package_summary.h"

#include <iostream>

namespace ss {

void RunInspect(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {}, {"--json"});
    if (line.Operands.size() != 1)
        throw UsageError("inspect takes one file");
    const std::string& path = line.Operands[0];
    Package package;
    try {
        package = ReadPackage(path);
    } catch (const PackageError& e) {
        throw std::runtime_error(path + ": not a readable package: " + e.what());
    }
    if (line.Has("--json"))
        std::cout << PackageToJson(package).dump(2) << "\n";
    else
        std::cout << DescribePackage(package);
}

}  // namespace ss
