#include "engine/animation/animation_system.hpp"

#include "engine/animation/animation.hpp"

namespace eng {

void AnimationSystem::update(World& world) {
    // A snapshot first: events may change the tree, start or stop animations.
    std::vector<Ref<Animation>> playing;
    world.forEachObject([&](SceneObject& object) {
        for (Animation* a : object.getAll<Animation>())
            if (a->isPlaying()) playing.emplace_back(a);
    });
    float dt = world.clock.deltaTime();
    for (const Ref<Animation>& ref : playing)
        if (Animation* a = ref.get()) a->advance(dt);
}

}  // namespace eng
