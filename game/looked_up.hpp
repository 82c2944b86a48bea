#pragma once
// The objects a behaviour looks up in its scene by name or by tag, declared
// once beside its lookups (its static lookedUpNames and lookedUpTags) and
// handed to the scene check from there when the behaviour is registered: a
// scene that carries the behaviour without them is refused by --check-scenes.
#include <string>
#include <vector>

#include "engine/content/scene_check.hpp"

namespace game {

template <class Names, class Tags = std::vector<std::string>>
void looksUp(const char* behaviour, const Names& names, const Tags& tags = {}) {
    eng::require({.behaviour = behaviour,
                  .names = std::vector<std::string>(names.begin(), names.end()),
                  .tags = std::vector<std::string>(tags.begin(), tags.end())});
}

}  // namespace game
