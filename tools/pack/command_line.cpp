/*
 * Sorts each argument into operands, switches or options with a value; a lone "-" or any word not
 * starting with a dash is an operand, and a value option takes the next argument even when that
 * argument begins with a dash.
 */
#include "command_line.h"

#include "commands.h"

namespace ss {

const std::string& CommandLine::Value(const std::string& option) const
{
    const auto it = Values.find(option);
    if (it == Values.end())
        throw UsageError("missing " + option);
    return it->second;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                             const std::set<std::string>& switches)
{
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-') {
            line.Operands.push_back(a);
            continue;
        }
        // This check comes before the lookup, so a repeated option fails instead of overwriting
        // its first value.
        if (line.Has(a))
            throw UsageError(a + " given twice");
        if (switches.count(a)) {
            line.Switches.insert(a);
        } else if (valueOptions.count(a)) {
            if (i + 1 == args.size())
                throw UsageError(a + " needs a value");
            line.Values[a] = args[++i];
        } else {
            throw UsageError("unknown option " + a);
        }
    }
    return line;
}

}  // namespace ss
