/*
 * Reads the package named by the command's operand and prints it, as JSON indented by two spaces
 * with --json, or else as a readable description.
 */
#include "commands.h"

#include "command_line.h"
#include "package/package.h"
#include "package_json.h"
#include "package_operand.h"
#include "package_summary.h"

#include <iostream>

namespace ss {

void RunInspect(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {}, {"--json"});
    const Package package = ReadPackageOperand(line, "inspect");
    if (line.Has("--json"))
        std::cout << PackageToJson(package).dump(2) << "\n";
    else
        std::cout << DescribePackage(package);
}

}  // namespace ss
