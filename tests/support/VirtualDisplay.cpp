/*
 * The constructor forks Xvfb and reads the display number it reports through a pipe, then sets the
 * environment for SDL; without a number it falls back to the offscreen driver. It therefore has to
 * run before SDL's video is started. The destructor stops and reaps the server if one is running.
 */
#include "tests/support/VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

namespace {
constexpr const char* kXvfb = "/usr/bin/Xvfb";
}

VirtualDisplay::VirtualDisplay()
{
    int fds[2];
    if (access(kXvfb, X_OK) == 0 && pipe(fds) == 0) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            const std::string fd = std::to_string(fds[1]);
            execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                  "-noreset", static_cast<char*>(nullptr));
            // Reached only when execl fails; _exit ends the child without running the test
            // process's exit handlers.
            _exit(127);
        }
        // With the parent's write end closed, a child that dies gives end of file at once instead
        // of a 20-second wait.
        close(fds[1]);
        if (pid > 0) {
            server_ = pid;
            // Xvfb writes its display number once it accepts clients.
            std::string number;
            pollfd p{fds[0], POLLIN, 0};
            char c = 0;
            while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
            if (!number.empty()) display_ = ":" + number;
        }
        close(fds[0]);
    }
    if (!display_.empty()) {
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        driver_ = "x11";
        return;
    }
    // A server that started but reported no number is stopped here, and the reset to -1 keeps the
    // destructor from signalling that pid again.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = -1;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    driver_ = "offscreen";
}

VirtualDisplay::~VirtualDisplay()
{
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

} // namespace TestSupport
