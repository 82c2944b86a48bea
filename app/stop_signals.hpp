#pragma once
// SIGTERM and SIGINT for runs without a window (play scripts, the monkey, a
// headless game), which read no events: a signal is noted, and the next frame
// throws StopSignalled, so that the run unwinds, the settings store closes
// (committing what it holds) and the process exits with 128 + the signal, as
// a shell expects of a program a signal ended. In a window SDL turns the
// signals into a quit request instead.
#include <stdexcept>

namespace app {

struct StopSignalled : std::runtime_error {
    explicit StopSignalled(int signal);
    int signal;
};

// Notes SIGTERM and SIGINT from now on; SDL must not install its own handlers
// (SDL_HINT_NO_SIGNAL_HANDLERS).
void catchStopSignals();
// Throws StopSignalled when a stop signal has arrived.
void throwIfStopSignalled();

}  // namespace app
