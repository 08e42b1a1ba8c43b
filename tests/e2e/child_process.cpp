/*
 * Starts a test's child program with posix_spawnp and reaps it. The constructor builds
 * null-terminated argv and environment arrays. Wait polls waitpid without blocking until a
 * deadline and keeps the status once seen. Running and Signal go through Wait, so a child already
 * reaped is not signalled. The destructor kills and reaps a child whose status was never
 * collected.
 */
#include "child_process.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace ss::e2e {

static std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> merged;
    for (char** e = environ; *e; ++e)
        merged.emplace_back(*e);
    for (const std::string& change : changes) {
        // The name keeps its '=' so that "PATH=" matches PATH and not PATHX.
        const std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(merged, [&](const std::string& e) { return e.starts_with(name); });
        // A change of just "NAME=" only removes the variable.
        if (change.size() > name.size())
            merged.push_back(change);
    }
    return merged;
}

// The pointers point into `strings`, so they stay valid only while those strings are unchanged.
// The trailing nullptr ends the array as exec requires.
static std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           int keepFd, bool quiet)
{
    std::vector<std::string> args = argv;
    std::vector<std::string> env = MergedEnvironment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (keepFd >= 0) {
        // dup2 onto itself clears close-on-exec in the child only.
        posix_spawn_file_actions_adddup2(&actions, keepFd, keepFd);
    }
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The Pointers temporaries live until the end of this full expression, which covers the call.
    // If the spawn fails, pid_ stays -1.
    if (posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, Pointers(args).data(), Pointers(env).data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    // Killing the child and reaping it ensures no child outlives the test or lingers unreaped.
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        Wait(std::chrono::seconds(5));
    }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    if (status_ || pid_ <= 0)
        return status_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
            // A normal exit gives its code; a signal gives 128 + number, so SIGKILL (9) gives 137.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return status_;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ChildProcess::Running()
{
    // A zero timeout makes Wait check once without sleeping.
    return pid_ > 0 && !Wait(std::chrono::milliseconds(0));
}

void ChildProcess::Signal(int signal)
{
    if (Running())
        ::kill(pid_, signal);
}

int RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
{
    ChildProcess tool(argv, environment, -1, true);
    return tool.Wait(std::chrono::seconds(10)).value_or(-1);
}

bool OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // `<=` lets the loop also try the entry after the last colon, including an empty one.
    while (start <= dirs.size()) {
        // With no colon left, find returns npos, which is clamped to the end of the string.
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace ss::e2e
