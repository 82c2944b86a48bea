#include "game/effects/span_between.hpp"

#include <cmath>

#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/scene_access.hpp"

namespace game {

void SpanBetween::describe(eng::TypeBuilder<SpanBetween>& t) {
    t.field<&SpanBetween::top>("top");
    t.field<&SpanBetween::bottom>("bottom");
}

void SpanBetween::onFrame() {
    const eng::Vec3 high = top->position(), low = bottom->position();
    object().setPosition({low.x, (high.y + low.y) / 2, object().position().z});
    requirePart<eng::Sprite>(object(), "Sprite").size.y = std::abs(high.y - low.y);
}

}  // namespace game
