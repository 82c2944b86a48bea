#pragma once
// Paths of object names, "Parent/Child/Grandchild", where a step "#N" is the
// child at index N. Scene files refer to objects by them, and so do play scripts.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

// Follows a path whose first step picks among `first` (the roots of a scene),
// each later step among the children of the previous pick. At every step the
// matches are tried in order, active objects before inactive ones, and the next
// match is tried when a later step finds nothing. nullptr when no object fits.
SceneObject* findByPath(const std::vector<SceneObject*>& first, std::string_view path);
// The same, starting among the children of `from`.
SceneObject* findBelow(const SceneObject& from, std::string_view path);

// The path of names from the object's root down to it.
std::string pathOf(const SceneObject& object);

}  // namespace eng
