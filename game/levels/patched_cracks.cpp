#include "game/levels/patched_cracks.hpp"

#include <algorithm>

#include "engine/runtime/world.hpp"
#include "game/levels/objectives.hpp"

namespace game {

void PatchedCracks::describe(eng::TypeBuilder<PatchedCracks>& t) {
    t.field<&PatchedCracks::cracks>("cracks");
}

std::size_t PatchedCracks::remaining() const {
    return static_cast<std::size_t>(
        std::count_if(cracks.begin(), cracks.end(),
                      [](const eng::Ref<eng::SceneObject>& c) { return !c.empty(); }));
}

void PatchedCracks::onStart() { remaining_ = remaining(); }

void PatchedCracks::onFrame() {
    const std::size_t now = remaining();
    for (; remaining_ > now; --remaining_) completeObjective(world());
}

}  // namespace game
