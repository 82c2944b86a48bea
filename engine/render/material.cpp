/*
 * Lets materials of one name share one offset table, found by a tree walk on first use and held by
 * shared_ptr from then on.
 */
#include "engine/render/material.hpp"

#include "engine/scene/scene_tree.hpp"

namespace eng {

Material::Shared& Material::shared() const {
    if (shared_) return *shared_;
    if (!name.empty()) {
        tree().forEachObject([&](SceneObject& o) {
            // Takes only a table that already exists; calling shared() on the other material would
            // send the search back here.
            for (Material* m : o.getAll<Material>())
                if (!shared_ && m != this && m->name == name && m->shared_) shared_ = m->shared_;
        });
    }
    if (!shared_) shared_ = std::make_shared<Shared>();
    return *shared_;
}

Vec2 Material::textureOffset(std::string_view property) const {
    Shared& s = shared();
    auto it = s.offsets.find(property);
    return it == s.offsets.end() ? Vec2(0, 0) : it->second;
}

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    shared().offsets.insert_or_assign(std::string(property), offset);
}

}  // namespace eng
