#pragma once
// A display for the window tests: an Xvfb server of the test's own (its number chosen by Xvfb), or,
// where none can start, SDL's offscreen video driver. Sets DISPLAY / SDL_VIDEODRIVER for this
// process and the processes it starts; the server stops with the object.
#include <string>
#include <sys/types.h>

namespace TestSupport {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    // ":N" of the Xvfb server, or "" on the offscreen driver.
    const std::string& display() const { return display_; }
    // "x11" or "offscreen": what SDL is told to use.
    const std::string& driver() const { return driver_; }

private:
    pid_t server_ = -1;
    std::string display_;
    std::string driver_;
};

} // namespace TestSupport
