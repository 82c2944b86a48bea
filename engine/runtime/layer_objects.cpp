#include "engine/runtime/layer_objects.hpp"

#include "engine/physics/collider.hpp"
#include "engine/ui/controls.hpp"

namespace eng::layer {

SceneObject& group(SceneTree& tree, SceneObject* parent, std::string name, Vec2 at) {
    SceneObject& o = tree.create(std::move(name), parent);
    // The position is relative to the parent.
    o.localPosition = {at.x, at.y, 0};
    return o;
}

Sprite& picture(SceneTree& tree, SceneObject& parent, std::string name, std::string path, Vec2 at,
                Vec2 size, int order, Color color) {
    Sprite& s = group(tree, &parent, std::move(name), at).add<Sprite>();
    s.sprite = std::move(path);
    s.size = size;
    s.sortingOrder = order;
    s.color = color;
    return s;
}

TextLabel& text(SceneTree& tree, SceneObject& parent, std::string name, std::string words, Vec2 at,
                float lineHeight, int order, Color color) {
    TextLabel& t = group(tree, &parent, std::move(name), at).add<TextLabel>();
    t.text = std::move(words);
    t.fontSize = lineHeight;
    t.sortingOrder = order;
    t.color = color;
    return t;
}

SceneObject& control(SceneTree& tree, SceneObject& parent, std::string name, std::string path,
                     Vec2 at, Vec2 size, int order, std::function<void()> onClick) {
    SceneObject& o =
        picture(tree, parent, std::move(name), std::move(path), at, size, order, {1, 1, 1, 1})
            .object();
    Button& b = o.add<Button>();
    // The area that takes clicks is the size of the picture drawn.
    b.hitSize = size;
    b.addListener(std::move(onClick));
    return o;
}

void stillSurface(SceneObject& object, Vec2 size) { object.add<Collider2D>().size = size; }

}  // namespace eng::layer
