#pragma once
// A CommandRunner that records the command lines and answers from a table.

#include "platform/desktop/command_runner.h"

#include <functional>
#include <string>
#include <vector>

namespace ss::test {

class RecordingRunner final : public CommandRunner {
public:
    // Answers every command line; by default each succeeds and prints nothing.
    std::function<CommandResult(const std::vector<std::string>&)> Answer = [](const std::vector<std::string>&) {
        return CommandResult{0, {}};
    };
    std::vector<std::vector<std::string>> Commands;

    CommandResult Run(const std::vector<std::string>& argv) override
    {
        Commands.push_back(argv);
        return Answer(argv);
    }
};

}  // namespace ss::test
