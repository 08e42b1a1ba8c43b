#pragma once
// A private X server for one test: Xvfb on a free display number, one or more screens of the
// given size, gone when the object is.

#include "child_process.h"

#include <memory>
#include <string>

namespace ss::e2e {

class XvfbServer {
public:
    // Screens of width x height x 24. Started() is false when Xvfb could not come up.
    XvfbServer(int width, int height, int screens = 1);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Started() const { return !display_.empty(); }
    // ":N"; screen s is ":N.s".
    const std::string& Display() const { return display_; }
    std::string Screen(int s) const { return display_ + "." + std::to_string(s); }

    // The private XDG_RUNTIME_DIR of the programs on this server.
    const std::string& RuntimeDir() const { return runtimeDir_; }
    // What every program of the test needs to talk to this server and nothing else.
    std::vector<std::string> Environment() const;

private:
    std::unique_ptr<ChildProcess> process_;
    std::string display_;
    std::string runtimeDir_;
};

// Tools the end-to-end tests drive the X server with; the tests skip without them.
bool HaveXTools();

}  // namespace ss::e2e
