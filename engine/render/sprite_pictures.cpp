#include "engine/render/sprite_pictures.hpp"

#include "engine/render/sprite.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/scene_object.hpp"

namespace eng {

int SpritePictures::orderOf(const SceneObject& o) const {
    if (auto* s = o.get<Sprite>()) return s->sortingOrder;
    if (auto* t = o.get<TextLabel>()) return t->sortingOrder;
    return 0;
}

std::optional<Vec2> SpritePictures::sizeOf(const SceneObject& o) const {
    if (auto* s = o.get<Sprite>()) return s->size;
    return std::nullopt;
}

}  // namespace eng
