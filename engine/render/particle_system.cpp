#include "engine/render/particle_system.hpp"

#include "engine/render/particle_emitter.hpp"

namespace eng {

void ParticleSystem::update(World& world) {
    float dt = world.clock.deltaTime();
    world.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (ParticleEmitter* e : o.getAll<ParticleEmitter>())
            if (e->enabled()) e->simulate(dt);
    });
}

}  // namespace eng
