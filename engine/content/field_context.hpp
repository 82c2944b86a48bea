#pragma once
// What a field reader needs from whoever supplies the value (the scene loader):
// a way to resolve references and to report a fault at the current place.
#include <string>
#include <string_view>

namespace eng {

class SceneObject;

class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object at a path of names from a root ("Truck/Wheel1"), or nullptr.
    virtual SceneObject* resolveObject(std::string_view path) = 0;
    // Records a fault at the current place; reading goes on so that all faults are found.
    virtual void fail(const std::string& message) = 0;
    // Enters and leaves a nested place (a record member, an array index) for messages.
    virtual void push(const std::string& step) = 0;
    virtual void pop() = 0;
};

}  // namespace eng
