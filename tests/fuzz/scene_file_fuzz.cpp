// A scene file as the game takes it: checked as --check-scenes does, then,
// when the check passes, loaded and played for a second headless. A crash,
// a sanitizer report, a leak or a frame that never ends is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/content/scene_check.hpp"
#include "engine/content/scene_loader.hpp"
#include "engine/core/random.hpp"
#include "engine/runtime/engine_part_types.hpp"
#include "engine/runtime/world.hpp"
#include "fuzz_content.hpp"
#include "game/register_game.hpp"

namespace {

// The list holds the input as its only scene; requirements of named scenes
// cannot hold there, those of behaviours can.
std::vector<eng::NameRequirement> behaviourRequirements() {
    std::vector<eng::NameRequirement> out;
    for (const eng::NameRequirement& r : eng::nameRequirements())
        if (r.scene.empty()) out.push_back(r);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<eng::NameRequirement> requirements = [] {
        fuzz::contentCopy();
        eng::registerEnginePartTypes();
        game::registerGame();
        static const char list[] = R"({"scenes": [{"name": "Fuzz", "file": "fuzz.json"}]})";
        fuzz::writeInput("scenes/scenes.json", reinterpret_cast<const std::uint8_t*>(list),
                         sizeof list - 1);
        return behaviourRequirements();
    }();
    fuzz::writeInput("scenes/fuzz.json", data, size);
    // Each input plays the same, whatever ran before it: a finding replays alone.
    eng::random::seed(1);

    eng::SceneLoader loader;
    if (!eng::checkScenes(loader, requirements).empty()) return 0;
    std::vector<eng::ContentFault> faults;
    std::vector<eng::SceneListEntry> list = loader.readList(faults);
    eng::World world;
    world.scenes.setList(loader.sceneEntries(list));
    if (!world.scenes.loadNow(0)) return 0;
    for (int frame = 0; frame < 60; ++frame) world.frame(1.f / 60);
    world.clearAll();
    return 0;
}
