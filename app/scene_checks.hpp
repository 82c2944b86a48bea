#pragma once
// --check-scenes: every scene of the list and the build settings, checked
// without running the game.
#include <filesystem>
#include <ostream>

namespace app {

// Prints each fault, a line each; returns 1 when there is one, else 0.
int checkContent(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace app
