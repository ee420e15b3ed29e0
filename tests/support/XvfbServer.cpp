/*
 * Starts Xvfb as a child process, learns its display number through a pipe and points DISPLAY at
 * it; the destructor stops the child and puts DISPLAY back. The constructor blocks until the
 * number arrives or the child gives up.
 */
#include "tests/support/XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

XvfbServer::XvfbServer(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error_ = "no pipe for Xvfb";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits the pipe's write end across exec, so its number can be passed as an
    // argument.
    const std::string fd = std::to_string(fds[1]);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // Its chatter stays out of the test's output, and no pipe of ours stays open in it.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        // -displayfd: Xvfb picks a free display and writes its number once it is ready.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        error_ = "cannot fork for Xvfb";
        return;
    }
    // Reading stops at the newline, or at end of file if the child exits early. The latter works
    // only because the parent has closed its own write end.
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
        ::waitpid(pid, nullptr, 0);
        error_ = "Xvfb did not start (is the xvfb package installed? scripts/install-deps)";
        return;
    }
    // Set only on success, since ok() and the destructor both go by it.
    pid_ = pid;
    display_ = ":" + number;
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    if (const char* before = std::getenv("DISPLAY")) {
        previous_ = before;
        hadPrevious_ = true;
    }
    ::setenv("DISPLAY", display_.c_str(), 1);
}

XvfbServer::~XvfbServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    if (hadPrevious_) {
        ::setenv("DISPLAY", previous_.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
}

}  // namespace testsupport
