#pragma once
// A child process of a test: started with its own environment, waited for with a deadline,
// killed when the test is done with it.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ss::e2e {

class ChildProcess {
public:
    // `environment` entries "NAME=value" replace or add to the test's own environment; "NAME="
    // followed by nothing removes NAME. `keepFd` stays open in the child when >= 0.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                 int keepFd = -1, bool quiet = false);
    ~ChildProcess();  // SIGKILL unless it has ended
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Pid() const { return pid_; }
    // The exit status, or none when it still runs after `timeout`. A signal gives 128 + number.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool Running();
    void Signal(int signal);

private:
    int pid_ = -1;
    std::optional<int> status_;
};

// Runs a helper program to its end (at most 10 s), its output discarded; its exit status, or -1.
int RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

// Whether an executable of that name is on PATH.
bool OnPath(const std::string& name);

}  // namespace ss::e2e
