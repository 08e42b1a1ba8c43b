#include "xvfb_server.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <unistd.h>

namespace ss::e2e {

// Xvfb picks a free display itself and writes its number to -displayfd once it accepts
// connections.
static std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0)
            break;
        if (c == '\n')
            return number;
        number += c;
    }
    return {};
}

XvfbServer::XvfbServer(int width, int height, int screens)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset"};
    for (int s = 0; s < screens; ++s) {
        argv.insert(argv.end(),
                    {"-screen", std::to_string(s), std::to_string(width) + "x" + std::to_string(height) + "x24"});
    }
    process_ = std::make_unique<ChildProcess>(argv, std::vector<std::string>{}, fds[1]);
    ::close(fds[1]);
    const std::string number = ReadDisplayNumber(fds[0], std::chrono::seconds(10));
    ::close(fds[0]);
    if (number.empty())
        return;
    display_ = ":" + number;

    std::string pattern = (std::filesystem::temp_directory_path() / "ss-e2e-runtime-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        runtimeDir_ = pattern;
}

// Asked to end, Xvfb removes its lock file and socket.
XvfbServer::~XvfbServer()
{
    if (process_) {
        process_->Signal(SIGTERM);
        process_->Wait(std::chrono::seconds(3));
    }
    std::error_code ignored;
    if (!runtimeDir_.empty())
        std::filesystem::remove_all(runtimeDir_, ignored);
}

// No session bus: where dbus-x11 is installed, a Qt program would otherwise start a bus daemon
// of its own that outlives the test and writes into the runtime folder.
std::vector<std::string> XvfbServer::Environment() const
{
    // No session bus: with dbus-x11 installed every Qt program would otherwise start one of its
    // own and leave it running.
    return {"DISPLAY=" + display_,
            "XDG_RUNTIME_DIR=" + runtimeDir_,
            "QT_QPA_PLATFORM=",
            "WAYLAND_DISPLAY=",
            "XSCREENSAVER_WINDOW=",
            "XAUTHORITY=",
            "DBUS_SESSION_BUS_ADDRESS=disabled:"};
}

bool HaveXTools()
{
    return OnPath("Xvfb") && OnPath("xdotool") && OnPath("import");
}

}  // namespace ss::e2e
