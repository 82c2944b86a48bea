#pragma once
// The executable's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool checkScenes = false;
    bool headless = false;
    bool verbose = false;       // debug lines of the log on stderr too
    bool inspect = false;       // the inspector is open from the start
    std::optional<bool> watch;  // live reload; none: on with the inspector
    bool watching() const { return watch.value_or(inspect); }
    std::optional<std::string> scene;  // start scene: a build index or a name
    std::filesystem::path script;      // empty: play the game
    long monkeyEvents = 0;             // above 0: let the monkey play that many events
    std::filesystem::path screenshotDir = "screenshots";
    std::filesystem::path frameTimes;   // non-empty: a script run writes each frame's time there
    std::filesystem::path dataDir;      // empty: the settings store's default folder
    std::optional<std::uint32_t> seed;  // none: 1 for scripts and headless runs, else the clock
    int width = 1280, height = 720;     // logical picture size
    std::filesystem::path contentDir;   // empty: found next to the working folder or the sources
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was sound
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

// The --help text: every option, a line each.
std::string usage(const std::string& program);

}  // namespace app
