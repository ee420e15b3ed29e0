#pragma once
// XvfbServer: a private X server (Debian's Xvfb) for window tests and benchmarks, started
// on a free display number and stopped with the object. While it lives, DISPLAY names it.

#include <sys/types.h>

#include <string>

namespace testsupport {

class XvfbServer {
public:
    // Starts Xvfb with one screen of width × height and waits until it accepts clients.
    // ok() is false (and error() says why) when it could not start.
    XvfbServer(int width = 1920, int height = 1200);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return pid_ > 0; }
    const std::string& error() const { return error_; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
    std::string previous_;  // DISPLAY before, restored at the end
    bool hadPrevious_ = false;
};

}  // namespace testsupport
