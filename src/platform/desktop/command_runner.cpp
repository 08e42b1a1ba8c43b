/*
 * Runs a program found on PATH with posix_spawnp, with its standard output on a pipe and its
 * standard input and error on /dev/null, in this process's environment plus the runner's
 * overrides. The parent alternates waitpid and poll on the pipe until the child exits or the
 * timeout passes. Once 1 MiB has been collected, further output is read and dropped. A child still
 * running at the deadline is killed and reported as status -1.
 */
#include "platform/desktop/command_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace ss {

namespace {

// What a tool prints that we read: a setting's value, a list of properties.
constexpr size_t kMaxOutput = 1 << 20;

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides)
{
    std::vector<std::string> merged;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    // Entries match by the text before '=', so the override "LANG=C" drops an inherited LANG;
    // overrides go last, in their own order.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& o : overrides)
            replaced = replaced || nameOf(o) == nameOf(entry);
        if (!replaced)
            merged.push_back(entry);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    // The null entry ends the array; the pointers stay valid only while `strings` lives unchanged.
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

CommandResult ProcessRunner::Run(const std::vector<std::string>& argv)
{
    CommandResult result;
    if (argv.empty())
        return result;
    int out[2];
    // O_CLOEXEC keeps both ends out of the child; the dup2 onto standard output gives the child a
    // write end without that flag.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = MergedEnvironment(environment_);
    std::vector<char*> argp = Pointers(args), envp = Pointers(env);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return result;
    }

    // Read until the program has ended, not until the pipe closes: a daemon it starts may keep
    // the pipe open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    int status = 0;
    bool ended = false, open = true;
    char buffer[4096];
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        pollfd p{open ? out[0] : -1, POLLIN, 0};  // a closed pipe: only the wait
        while (::poll(&p, 1, ended ? 0 : 20) > 0) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) {
                open = false;
                break;
            }
            if (result.Output.size() < kMaxOutput)
                result.Output.append(buffer, size_t(n));
        }
    }
    ::close(out[0]);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return {-1, {}};
    }
    if (WIFEXITED(status))
        result.Status = WEXITSTATUS(status);
    return result;
}

}  // namespace ss
