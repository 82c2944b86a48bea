#pragma once
// The monkey: random taps, drags and holds of the back key at random points of
// the screen (not only at named targets, which come and go), over every scene of
// the list in turn, headless and in process, from a seed, so that a run repeats
// exactly. Every error line of the log (a hook that faulted, a scene refused)
// is a finding: the run goes on, and they are reported at its end.
#include <ostream>

#include "app/options.hpp"

namespace app {

enum MonkeyExit { MonkeyClean = 0, MonkeyFound = 1, MonkeyCannotStart = 2 };

// Runs options.monkeyEvents events, shared among the scenes, on options.seed
// (1 when none); the report goes to out.
int runMonkey(const Options& options, std::ostream& out);

}  // namespace app
