/*
 * Turns paths of object names into objects and back. A search alternates between follow, which
 * picks a candidate for the first step, and descend, which gathers the children of that pick and
 * passes the remaining path on. A nullptr coming back makes follow try its next match, so the
 * search can back out of a wrong branch. pathOf climbs the parents instead.
 */
#include "engine/content/object_path.hpp"

#include <charconv>

#include "engine/scene/scene_object.hpp"

namespace eng {

namespace {

// Splits off the first step of a path; the rest is empty on the last step.
std::string_view firstStep(std::string_view path, std::string_view& rest) {
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

// The index of a "#N" step, or -1 for a name.
long indexStep(std::string_view step) {
    // "#2" gives 2, while "#", "#2x" and a number too large for a long give -1. A negative such as
    // "#-3" also ends up as a name, since follow accepts indices from 0.
    if (step.size() < 2 || step[0] != '#') return -1;
    long index = -1;
    auto [end, ec] = std::from_chars(step.data() + 1, step.data() + step.size(), index);
    return ec == std::errc() && end == step.data() + step.size() ? index : -1;
}

SceneObject* follow(const std::vector<SceneObject*>& candidates, std::string_view path);

SceneObject* descend(SceneObject* picked, std::string_view rest, bool last) {
    if (last) return picked;
    std::vector<SceneObject*> children;
    for (auto& c : picked->children()) children.push_back(c.get());
    return follow(children, rest);
}

SceneObject* follow(const std::vector<SceneObject*>& candidates, std::string_view path) {
    std::string_view rest;
    // Kept apart from rest, which is empty for both "A" and "A/". The second form goes on with an
    // empty step and finds nothing.
    bool last = path.find('/') == std::string_view::npos;
    std::string_view step = firstStep(path, rest);
    if (step.empty()) return nullptr;
    // An index names one candidate, so there is no other match to fall back on.
    if (long index = indexStep(step); index >= 0) {
        if (static_cast<std::size_t>(index) >= candidates.size()) return nullptr;
        return descend(candidates[index], rest, last);
    }
    for (bool wantActive : {true, false}) {
        for (SceneObject* o : candidates) {
            if (o->name != step || o->activeInHierarchy() != wantActive) continue;
            // With two objects named Truck, "Truck/Wheel1" reaches the second one when the first
            // has no Wheel1.
            if (SceneObject* found = descend(o, rest, last)) return found;
        }
    }
    return nullptr;
}

}  // namespace

SceneObject* findByPath(const std::vector<SceneObject*>& first, std::string_view path) {
    return follow(first, path);
}

SceneObject* findBelow(const SceneObject& from, std::string_view path) {
    std::vector<SceneObject*> children;
    for (auto& c : from.children()) children.push_back(c.get());
    return follow(children, path);
}

std::string pathOf(const SceneObject& object) {
    std::string path = object.name;
    // Siblings sharing a name give equal paths, as no index is written.
    for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

}  // namespace eng
