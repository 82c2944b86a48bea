#pragma once
// Checked access for behaviour code: a part that an object must carry and an
// entry that an array field must have. Both throw when it is missing, so the
// engine stops the running hook at that point and logs what was missing.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/world.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

// The first part of type T on object; kind names it in the fault ("SpriteRenderer").
template <class T>
T& requirePart(eng::SceneObject& object, std::string_view kind) {
    if (T* part = object.get<T>()) return *part;
    throw eng::EmptyReference("\"" + object.name + "\" has no " + std::string(kind));
}

// Entry index of an array field; field names it in the fault ("cementLayer").
template <class T>
const T& entryAt(const std::vector<T>& list, std::size_t index, std::string_view field) {
    if (index < list.size()) return list[index];
    throw std::out_of_range(std::string(field) + " has no entry " + std::to_string(index) +
                            " (it has " + std::to_string(list.size()) + ")");
}

// Destroys object's part of type T at the end of the frame; nothing when it has none.
template <class T>
void destroyPartIfAny(eng::SceneObject& object) {
    if (T* part = object.get<T>()) object.world().destroy(*part);
}

}  // namespace game
