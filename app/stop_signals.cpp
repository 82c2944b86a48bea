#include "app/stop_signals.hpp"

#include <signal.h>

#include <string>

namespace app {

namespace {

volatile sig_atomic_t arrived = 0;

void note(int signal) { arrived = signal; }

}  // namespace

StopSignalled::StopSignalled(int signal)
    : std::runtime_error("stopped by signal " + std::to_string(signal)), signal(signal) {}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void throwIfStopSignalled() {
    if (const int signal = arrived) throw StopSignalled(signal);
}

}  // namespace app
