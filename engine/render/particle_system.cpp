/*
 * Reaches the emitters by walking the tree on every update and keeps no list, so added or removed
 * ones need no registration.
 */
#include "engine/render/particle_system.hpp"

#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

void ParticleSystem::update(SceneTree& tree, float dt) {
    tree.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (ParticleEmitter* e : o.getAll<ParticleEmitter>())
            if (e->enabled()) e->simulate(dt);
    });
}

}  // namespace eng
