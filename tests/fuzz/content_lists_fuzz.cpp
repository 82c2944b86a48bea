// The two files the game reads before its first scene: the input is read
// both as the scene list and as the build settings. A crash, a sanitizer
// report or a leak is a finding; a refusal with faults is the expected outcome.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/content/build_settings.hpp"
#include "engine/content/scene_loader.hpp"
#include "fuzz_content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::contentCopy();
    fuzz::writeInput(eng::SceneLoader::listFile, data, size);
    fuzz::writeInput(eng::BuildSettings::file, data, size);
    std::vector<eng::ContentFault> faults;
    eng::SceneLoader loader;
    std::vector<eng::SceneListEntry> list = loader.readList(faults);
    loader.sceneEntries(list);
    eng::readBuildSettings(faults);
    eng::faultsText(faults);
    return 0;
}
