#pragma once
// What a control's click does: call a method by name on behaviours of an
// object, or an engine action on that object (show it, hide it).
#include <string>

#include "engine/scene/call_arg.hpp"
#include "engine/scene/handle.hpp"

namespace eng {

class SceneObject;

struct Binding {
    enum class Action { Call, Show, Hide };
    Action action = Action::Call;
    Ref<SceneObject> target;
    std::string behaviour;  // class name; empty: every behaviour of target
    std::string method;
    CallArg arg;
};

}  // namespace eng
