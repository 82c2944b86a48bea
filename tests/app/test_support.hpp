#pragma once
// Shared set-up of the app tests: registries, the fixture content folder and
// fresh scratch folders.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/scene_loader.hpp"
#include "engine/runtime/engine_part_types.hpp"
#include "engine/runtime/world.hpp"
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
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("lm-app-tests-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes text as scenes/case.json under root and builds it as a scene load
// does: the faults, with the world kept only when there are none.
inline std::vector<eng::ContentFault> buildCase(eng::World& world, eng::SceneLoader& loader,
                                                const std::filesystem::path& root,
                                                const std::string& text) {
    std::ofstream(root / "scenes/case.json") << text;
    world.beginBuild();
    auto faults = loader.build(world, "scenes/case.json");
    world.endBuild(faults.empty());
    return faults;
}

}  // namespace testing_support
