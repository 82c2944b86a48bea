#pragma once
// Checked access for behaviour code: an object a behaviour looks up by name, a
// part that an object must carry and an entry that an array field must have.
// Each throws when it is missing, so the engine stops the running hook at that
// point and logs what was missing.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/world.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/storage/settings_store.hpp"

namespace game {

// The first active object named name in the scene.
inline eng::SceneObject& requireObject(eng::World& world, std::string_view name) {
    if (eng::SceneObject* object = world.find(name)) return *object;
    throw eng::EmptyReference("no active object named \"" + std::string(name) + "\"");
}

// The first part of type T on object; kind names it in the fault ("Sprite").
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

// A price in coins as a purchase takes it; what names it in the fault ("prices entry 1"). A
// price below 0 would give coins for a purchase: it is refused, and the purchase with it.
inline int requirePrice(int price, std::string_view what) {
    if (price >= 0) return price;
    throw std::invalid_argument(std::string(what) + " is " + std::to_string(price) +
                                ": a price cannot be below 0");
}

// The parent of object's parent (the overlay a bar or an advert slot sits in).
inline eng::SceneObject& requireGrandparent(eng::SceneObject& object) {
    eng::SceneObject* parent = object.parent();
    if (eng::SceneObject* grandparent = parent ? parent->parent() : nullptr) return *grandparent;
    throw eng::EmptyReference("\"" + object.name + "\" has no grandparent");
}

// The world's settings store; a world without one is a fault of the caller's setup.
inline eng::SettingsStore& requireSettings(eng::World& world) {
    if (!world.settings) throw eng::EmptyReference("the world has no settings store");
    return *world.settings;
}

// The same for an index computed as an int (a number from 1 less one), which may be negative.
template <class T>
const T& entryAt(const std::vector<T>& list, int index, std::string_view field) {
    if (index >= 0) return entryAt(list, static_cast<std::size_t>(index), field);
    throw std::out_of_range(std::string(field) + " has no entry " + std::to_string(index));
}

// Destroys object's part of type T at the end of the frame; nothing when it has none.
template <class T>
void destroyPartIfAny(eng::SceneObject& object) {
    if (T* part = object.get<T>()) object.world().destroy(*part);
}

}  // namespace game
