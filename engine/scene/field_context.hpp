#pragma once
// What a reader of described fields needs from whoever supplies the values
// (the scene loader): a way to resolve references and to report a fault at
// the current place.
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

// Enters a place for the lifetime of the guard.
class FieldStep {
  public:
    FieldStep(FieldContext& ctx, const std::string& step) : ctx_(ctx) { ctx_.push(step); }
    ~FieldStep() { ctx_.pop(); }
    FieldStep(const FieldStep&) = delete;
    FieldStep& operator=(const FieldStep&) = delete;

  private:
    FieldContext& ctx_;
};

}  // namespace eng
