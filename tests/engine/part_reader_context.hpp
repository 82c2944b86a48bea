#pragma once
// A FieldContext for reading part members in tests: collects faults as
// "place: message" and resolves object paths from the world's roots.
#include <string>
#include <vector>

#include "engine/runtime/world.hpp"
#include "engine/scene/field_context.hpp"

class PartReaderContext : public eng::FieldContext {
  public:
    explicit PartReaderContext(eng::World& world) : world_(world) {}

    eng::SceneObject* resolveObject(std::string_view path) override { return world_.findAny(path); }
    void fail(const std::string& message) override { faults.push_back(place() + ": " + message); }
    void push(const std::string& step) override { steps_.push_back(step); }
    void pop() override { steps_.pop_back(); }

    std::vector<std::string> faults;

  private:
    std::string place() const {
        std::string out;
        for (const auto& s : steps_) out += s;
        return out;
    }
    eng::World& world_;
    std::vector<std::string> steps_;
};
