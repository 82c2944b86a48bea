#pragma once
// Calls of behaviours' methods by name, as delayed calls, tween completions,
// animation events and control bindings make them. The scene tree answers
// them through the registry; a service that makes such calls takes this
// interface, not the tree.
#include <string_view>

#include "engine/scene/call_arg.hpp"

namespace eng {

class Behaviour;
class SceneObject;

class MethodCalls {
  public:
    virtual ~MethodCalls() = default;
    // Calls a registered method; false when the behaviour's type has none of that name.
    virtual bool call(Behaviour& behaviour, std::string_view method, const CallArg& arg = {}) = 0;
    // Calls the method on every behaviour of the object that has it; others are skipped silently.
    virtual void sendMessage(SceneObject& object, std::string_view method,
                             const CallArg& arg = {}) = 0;
};

}  // namespace eng
