#include "engine/render/particle_emitter.hpp"

namespace eng {
// Placeholder until the particle system lands.
void ParticleEmitter::play() { playing_ = true; }
void ParticleEmitter::stop() { playing_ = false; }
void ParticleEmitter::simulate(float) {}
void ParticleEmitter::onEnabledChanged() {}
}  // namespace eng
