#include "engine/content/part_types.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_emitter.hpp"

namespace eng {

namespace {

// Faults a member that was given with a value outside its range.
void requireValid(const Json& members, const char* name, bool valid, const char* rule, FieldContext& ctx) {
    if (valid || !members.contains(name)) return;
    ctx.push(std::string(".") + name);
    ctx.fail(rule);
    ctx.pop();
}

void readParticleEmitter(ParticleEmitter& e, const Json& m, FieldContext& ctx) {
    rejectUnknownMembers(m, {"playOnAwake", "looping", "duration", "rate", "burst", "lifetime", "speed", "direction",
                             "spread", "gravity", "startSize", "endSize", "startColor", "endColor", "sprite",
                             "sortingOrder"},
                         ctx);
    if (!m.is_object()) return;
    readMember(m, "playOnAwake", ctx, e.playOnAwake);
    readMember(m, "looping", ctx, e.looping);
    readMember(m, "duration", ctx, e.duration);
    readMember(m, "rate", ctx, e.rate);
    readMember(m, "burst", ctx, e.burst);
    readMember(m, "lifetime", ctx, e.lifetime);
    readMember(m, "speed", ctx, e.speed);
    readMember(m, "direction", ctx, e.direction);
    readMember(m, "spread", ctx, e.spread);
    readMember(m, "gravity", ctx, e.gravity);
    readMember(m, "startSize", ctx, e.startSize);
    readMember(m, "endSize", ctx, e.endSize);
    readMember(m, "startColor", ctx, e.startColor);
    readMember(m, "endColor", ctx, e.endColor);
    readMember(m, "sprite", ctx, e.sprite);
    readMember(m, "sortingOrder", ctx, e.sortingOrder);
    requireValid(m, "duration", e.duration > 0, "must be greater than 0", ctx);
    requireValid(m, "lifetime", e.lifetime > 0, "must be greater than 0", ctx);
    requireValid(m, "rate", e.rate >= 0, "must not be negative", ctx);
    requireValid(m, "burst", e.burst >= 0, "must not be negative", ctx);
    requireValid(m, "spread", e.spread >= 0, "must not be negative", ctx);
    requireValid(m, "startSize", e.startSize >= 0, "must not be negative", ctx);
    requireValid(m, "endSize", e.endSize >= 0, "must not be negative", ctx);
}

// "textureOffset" is the starting offset of the main texture.
void readMaterial(Material& mat, const Json& m, FieldContext& ctx) {
    rejectUnknownMembers(m, {"name", "textureOffset"}, ctx);
    if (!m.is_object()) return;
    readMember(m, "name", ctx, mat.name);
    if (m.contains("textureOffset")) {
        Vec2 offset{0, 0};
        readMember(m, "textureOffset", ctx, offset);
        mat.setTextureOffset(Material::mainTexture, offset);
    }
}

}  // namespace

void registerRenderPartTypes() {
    partTypes().add<ParticleEmitter>("ParticleEmitter", readParticleEmitter);
    partTypes().add<Material>("Material", readMaterial);
}

}  // namespace eng
