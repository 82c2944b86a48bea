#pragma once
// An object as a scene file gives it: the entry the scene loader reads back
// into the same object, with its transform, its parts and behaviours (the
// fields that differ from a new one's, written by the field codecs) and its
// children. The inspector copies entries out of a running scene with it.
#include "engine/content/field_codec.hpp"

namespace eng {

class SceneObject;

Json writeObjectEntry(const SceneObject& object);

}  // namespace eng
