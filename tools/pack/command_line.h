#pragma once
// Splits a command's arguments into operands, options with a value and plain switches.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ss {

struct CommandLine {
    std::vector<std::string> Operands;
    std::map<std::string, std::string> Values;  // "-o" -> "out.show"
    std::set<std::string> Switches;             // "--json"

    bool Has(const std::string& option) const { return Values.count(option) || Switches.count(option); }
    const std::string& Value(const std::string& option) const;  // UsageError when absent
};

// Throws UsageError for unknown options, missing values and repeated options.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                             const std::set<std::string>& switches);

}  // namespace ss
