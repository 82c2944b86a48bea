#include "engine/render/draw_list.hpp"

#include <algorithm>

#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/ui/controls.hpp"

namespace eng {

namespace {
// A slider draws over its object's own picture, or at order 0 without one.
int sliderOrder(const SceneObject& o) {
    const Sprite* s = o.get<Sprite>();
    return s ? s->sortingOrder : 0;
}
}  // namespace

std::vector<DrawItem> collectDrawItems(const SceneTree& tree, const Camera& camera,
                                       const SceneObject* raised) {
    std::vector<DrawItem> items;
    tree.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        float depth = camera.worldToScreen(o.position(), {1, 1}).z;
        for (const auto& p : o.parts()) {
            if (!p->enabled() || p->destroyRequested()) continue;
            auto add = [&](DrawItem::Kind kind, int order) {
                items.push_back({kind, p.get(), order, depth, items.size()});
            };
            if (auto* s = dynamic_cast<Sprite*>(p.get()))
                add(DrawItem::Kind::Sprite, s->sortingOrder);
            else if (auto* t = dynamic_cast<TextLabel*>(p.get()))
                add(DrawItem::Kind::Text, t->sortingOrder);
            else if (auto* e = dynamic_cast<ParticleEmitter*>(p.get()))
                add(DrawItem::Kind::Particles, e->sortingOrder);
            else if (dynamic_cast<Slider*>(p.get()))
                add(DrawItem::Kind::Slider, sliderOrder(o));
        }
    });
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sceneIndex < b.sceneIndex;
    });
    if (raised) {
        auto isRaised = [&](const DrawItem& item) {
            for (const SceneObject* o = &item.part->object(); o; o = o->parent())
                if (o == raised) return true;
            return false;
        };
        std::stable_partition(items.begin(), items.end(),
                              [&](const DrawItem& item) { return !isRaised(item); });
    }
    return items;
}

}  // namespace eng
