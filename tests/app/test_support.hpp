#pragma once
// Shared set-up of the app tests: registries, the fixture content folder and
// fresh scratch folders.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/content/part_types.hpp"
#include "probe_behaviours.hpp"

namespace testing_support {

inline std::filesystem::path fixtureContent() {
    return std::filesystem::path(LM_SOURCE_DIR) / "tests/app/fixtures/content";
}

inline void registerAll() {
    eng::registerEnginePartTypes();
    probe::registerProbes();
}

// A fresh, empty folder under the system's temporary folder, one per process
// (tests run in parallel processes).
inline std::filesystem::path scratchFolder(const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lm-app-tests-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support
