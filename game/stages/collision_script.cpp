#include "game/stages/collision_script.hpp"

#include <array>
#include <initializer_list>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/runtime/world.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {

// A crack's puffs by number ("crackParticle" + n), and a log line written before
// the puff at index logBefore (none when logBefore is past the end).
struct CrackPuffs {
    const char* crack;
    std::initializer_list<int> puffs;
    const char* line = nullptr;
    std::size_t logBefore = 0;
};

// In the order names are compared: "crack10" and "crack11" never pass for "crack1".
const std::array<CrackPuffs, 11> cracks = {{
    {"crack1", {1, 2}, "crack1*******", 0},
    {"crack2", {3, 4, 5}, "crack2", 1},
    {"crack3", {6}},
    {"crack4", {7, 8}},
    {"crack5", {9}},
    {"crack6", {10, 11, 12}},
    {"crack7", {13, 14}},
    {"crack8", {15}},
    {"crack9", {16}},
    {"crack10", {17, 18}},
    {"crack11", {19, 20}},
}};

// Plays the named puff unless it plays already; a missing puff stops the hook here.
void puff(eng::World& world, int number) {
    const std::string name = CollisionScript::puffPrefix + std::to_string(number);
    eng::SceneObject* o = world.find(name);
    if (!o) throw eng::EmptyReference("no active object named \"" + name + "\"");
    eng::ParticleEmitter& emitter = requirePart<eng::ParticleEmitter>(*o, "ParticleEmitter");
    if (!emitter.isPlaying()) emitter.play();
}

}  // namespace

std::vector<std::string> CollisionScript::lookedUpNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= puffCount; ++i) names.push_back(puffPrefix + std::to_string(i));
    return names;
}

void CollisionScript::describe(eng::TypeBuilder<CollisionScript>&) {}

void CollisionScript::onTriggerEnter2D(eng::Collider2D& other) {
    eng::SceneObject& entering = other.object();
    eng::log::debug("Trigger " + object().name);
    eng::log::debug("Trigger " + entering.name);
    world().destroy(entering);
    for (const CrackPuffs& crack : cracks) {
        if (entering.name != crack.crack) continue;
        std::size_t i = 0;
        for (int number : crack.puffs) {
            if (crack.line && i++ == crack.logBefore) eng::log::debug(crack.line);
            puff(world(), number);
        }
        return;
    }
}

}  // namespace game
