#pragma once
// Changes to a described field of a live part or behaviour, made the way the
// scene loader reads it: the new value is given as a scene file would give it
// and read by the same field codec, with the field's choices, asset check and
// rules, and references resolved among the tree's objects. A value that the
// loader would refuse changes nothing and comes back as its fault.
#include <string>

#include "engine/content/field_codec.hpp"

namespace eng {

class SceneTree;

// Sets the field to value; "" when done, else what is wrong (nothing changed).
std::string editField(const TypeInfo& type, const FieldInfo& field, Part& part, const Json& value,
                      const SceneTree& tree);

// The field's value as a scene file gives it.
Json fieldValue(const TypeInfo& type, const FieldInfo& field, const Part& part);

}  // namespace eng
