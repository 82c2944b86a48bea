#include "game/effects/bg_scrollling.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_emitter.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {

constexpr int frontOrder = 50;  // in front of the background and the scene

eng::Material& materialOf(eng::SceneObject& object) {
    return requirePart<eng::Material>(object, "Material");
}

void bringToFrontAndPlay(eng::World& world, std::string_view name) {
    auto& emitter =
        requirePart<eng::ParticleEmitter>(requireObject(world, name), "ParticleEmitter");
    emitter.sortingOrder = frontOrder;
    emitter.play();
}

// The shortest text that reads back as the same float ("0.5", "0", "0.016666668").
std::string floatText(float value) {
    // The shortest form of a float takes at most 15 characters, so the conversion cannot run out
    // of room.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

void bgScrollling::describe(eng::TypeBuilder<bgScrollling>& t) {
    t.field<&bgScrollling::speed>("speed");
    t.field<&bgScrollling::savedOffset>("savedOffset");
}

void bgScrollling::onStart() {
    savedOffset = materialOf(object()).textureOffset(eng::Material::mainTexture);
    bringToFrontAndPlay(world(), collisionPuffs);
    bringToFrontAndPlay(world(), sparkPuffs);
}

void bgScrollling::onFrame() {
    double t = world().clock.time() * speed;
    auto x = static_cast<float>(t - std::floor(t));
    if (x >= 1) x = 0;  // a tiny negative t rounds up to 1
    eng::log::debug("X1 :" + floatText(x));
    materialOf(object()).setTextureOffset(eng::Material::mainTexture, {x, 0});
}

// Once updates run again, the scroll picks up at the place game time dictates, not at the saved
// offset.
void bgScrollling::onDisable() {
    materialOf(object()).setTextureOffset(eng::Material::mainTexture, savedOffset);
}

}  // namespace game
