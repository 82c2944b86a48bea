#include "engine/render/render_part_types.hpp"

#include "engine/core/data_limits.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

namespace {

template <class T>
void describeSprite(TypeBuilder<T>& t) {
    t.template field<&T::sprite>("sprite").asset();
    t.template field<&T::color>("color");
    t.template field<&T::sortingOrder>("sortingOrder");
    t.template field<&T::size>("size");
    // A fraction of the size: the painter spans -pivot * size to (1 - pivot) * size, so pivot 0.5
    // with width 4 runs from -2 to 2.
    t.template field<&T::pivot>("pivot");
    t.template field<&T::flipX>("flipX");
}

// NaN compares false and so fails the rule; zero passes, and there is no upper limit.
bool notNegative(const float& v) { return v >= 0; }

}  // namespace

void Sprite::describe(TypeBuilder<Sprite>& t) { describeSprite(t); }

void Image::describe(TypeBuilder<Image>& t) { describeSprite(t); }

void TextLabel::describe(TypeBuilder<TextLabel>& t) {
    t.field<&TextLabel::text>("text");
    t.field<&TextLabel::color>("color");
    t.field<&TextLabel::fontSize>("fontSize");
    t.field<&TextLabel::maxWidth>("maxWidth");
    t.field<&TextLabel::bold>("bold");
    t.field<&TextLabel::sortingOrder>("sortingOrder");
    t.field<&TextLabel::align>("align").choices(
        {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}});
}

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
    // The fields with rules come first, in the order their faults are reported.
    t.field<&ParticleEmitter::playAtStart>("playAtStart");
    t.field<&ParticleEmitter::looping>("looping");
    t.field<&ParticleEmitter::duration>("duration")
        .range(limits::shortestSeconds, limits::longestSeconds, "seconds");
    t.field<&ParticleEmitter::lifetime>("lifetime")
        .range(limits::shortestSeconds, limits::longestSeconds, "seconds");
    t.field<&ParticleEmitter::rate>("rate").range(0.f, ParticleEmitter::maxRate, "per second");
    t.field<&ParticleEmitter::burst>("burst").range(0, ParticleEmitter::maxParticles, "particles");
    t.field<&ParticleEmitter::spread>("spread").rule(notNegative, "must not be negative");
    t.field<&ParticleEmitter::startSize>("startSize").rule(notNegative, "must not be negative");
    t.field<&ParticleEmitter::endSize>("endSize").rule(notNegative, "must not be negative");
    t.field<&ParticleEmitter::speed>("speed");
    t.field<&ParticleEmitter::direction>("direction");
    t.field<&ParticleEmitter::gravity>("gravity");
    t.field<&ParticleEmitter::startColor>("startColor");
    t.field<&ParticleEmitter::endColor>("endColor");
    t.field<&ParticleEmitter::sprite>("sprite").asset();
    t.field<&ParticleEmitter::sortingOrder>("sortingOrder");
}

// The offset is a property, not a field, because it is reached by texture name through a getter
// and a setter.
void Material::describe(TypeBuilder<Material>& t) {
    t.field<&Material::name>("name");
    // The starting offset of the main texture, shared by the materials of one name.
    t.property<Vec2>(
        "textureOffset", [](const Material& m) { return m.textureOffset(mainTexture); },
        [](Material& m, const Vec2& offset) { m.setTextureOffset(mainTexture, offset); });
}

void registerRenderPartTypes() {
    registry().add<Sprite>("Sprite");
    registry().add<Image>("Image");
    registry().add<TextLabel>("TextLabel");
    registry().add<ParticleEmitter>("ParticleEmitter");
    registry().add<Material>("Material");
}

}  // namespace eng
