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

// Forks a child that runs work(reportFd), which reports its steps and never
// returns, and kills it at the deadline as killAtDeadline does. Gives the last
// reported step (lastReported if none), or -1 when no pipe or child could be made.
template <class Work>
int forkAndKillAtDeadline(Work&& work, std::chrono::microseconds after, int lastReported) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return -1;
    }
    if (child == 0) {
        close(pipeFds[0]);
        work(pipeFds[1]);
        _exit(0);
    }
    close(pipeFds[1]);
    lastReported = killAtDeadline(child, pipeFds[0], after, lastReported);
    close(pipeFds[0]);
    return lastReported;
}

}  // namespace testing_support
