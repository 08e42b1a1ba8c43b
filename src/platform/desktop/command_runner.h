#pragma once
// Runs the desktop's own command-line tools (gsettings, xfconf-query, dbus-send) and reads what
// they print.

#include <string>
#include <vector>

namespace ss {

struct CommandResult {
    int Status = -1;     // the exit status; -1 when the program could not run or took too long
    std::string Output;  // standard output
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    virtual CommandResult Run(const std::vector<std::string>& argv) = 0;
};

// Real processes, found on PATH, each given at most `timeoutMs`; standard error is discarded.
// `environment` entries "NAME=value" replace or add to this program's own.
class ProcessRunner final : public CommandRunner {
public:
    explicit ProcessRunner(std::vector<std::string> environment = {}, int timeoutMs = 10000)
        : environment_(std::move(environment)),
          timeoutMs_(timeoutMs)
    {}
    CommandResult Run(const std::vector<std::string>& argv) override;

private:
    std::vector<std::string> environment_;
    int timeoutMs_;
};

}  // namespace ss
