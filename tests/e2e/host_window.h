#pragma once
// A window of another program, as xscreensaver or a preview host lends one: created on the test's
// X server, shown, and destroyed when the test says.

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace ss::e2e {

class HostWindow {
public:
    HostWindow(const std::string& display, int x, int y, int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool Created() const { return id_ != 0; }
    uint32_t Id() const { return id_; }
    void Destroy();

private:
    xcb_connection_t* connection_ = nullptr;
    uint32_t id_ = 0;
};

}  // namespace ss::e2e
