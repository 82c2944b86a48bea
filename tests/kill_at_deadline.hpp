#pragma once
// For crash tests: a child process reports each finished step as an int on a
// pipe and is killed with SIGKILL at a deadline.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

// Reads reports until `after` has passed, kills the child, then takes whatever
// reports were still in the pipe. Gives the last reported step (lastReported if none).
inline int killAtDeadline(pid_t child, int reportFd, std::chrono::microseconds after,
                          int lastReported) {
    const auto deadline = std::chrono::steady_clock::now() + after;
    int step = 0;
    for (auto now = std::chrono::steady_clock::now(); now < deadline;
         now = std::chrono::steady_clock::now()) {
        pollfd ready{reportFd, POLLIN, 0};
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        if (poll(&ready, 1, static_cast<int>(wait) + 1) <= 0) continue;
        if (read(reportFd, &step, sizeof step) != sizeof step) break;
        lastReported = step;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(reportFd, &step, sizeof step) == sizeof step) lastReported = step;
    return lastReported;
}

}  // namespace testing_support
