#pragma once
// What the executable does with its command line: help, the scene check, a
// play script, or the game itself.
#include <ostream>
#include <string>
#include <vector>

namespace app {

// Runs the executable; returns its exit code.
int runApp(const std::string& program, const std::vector<std::string>& args, std::ostream& out,
           std::ostream& err);

}  // namespace app
