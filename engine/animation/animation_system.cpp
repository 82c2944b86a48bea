#include "engine/animation/animation_system.hpp"

#include "engine/animation/animation.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

void AnimationSystem::update(SceneTree& tree, float dt) {
    // A snapshot first: events may change the tree, start or stop animations.
    std::vector<Ref<Animation>> playing;
    tree.forEachObject([&](SceneObject& object) {
        for (Animation* a : object.getAll<Animation>())
            if (a->isPlaying()) playing.emplace_back(a);
    });
    for (const Ref<Animation>& ref : playing)
        if (Animation* a = ref.get()) a->advance(dt);
}

}  // namespace eng
