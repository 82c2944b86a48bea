#pragma once
// Runs a play script against the game: headless at a fixed 1/60 s a frame, or
// in a window at the same frame time paced to real time, so a person can watch
// the very run a test makes. Messages ("FILE:LINE: ...") go to `messages`.
#include <ostream>

#include "app/options.hpp"

namespace app {

enum ScriptExit { ScriptPassed = 0, ScriptCheckFailed = 1, ScriptUnreadable = 2 };

// options.script names the script; the other options say how to run it.
int runPlayScript(const Options& options, std::ostream& messages);

}  // namespace app
