#include "engine/inspect/field_edit.hpp"

#include "engine/content/object_path.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

namespace {

// References resolve among the tree's roots, as in a scene file; the first fault is kept.
class EditContext : public FieldContext {
  public:
    explicit EditContext(const SceneTree& tree) {
        for (const auto& root : tree.roots()) roots_.push_back(root.get());
    }
    SceneObject* resolveObject(std::string_view path) override { return findByPath(roots_, path); }
    void fail(const std::string& message) override {
        if (fault.empty()) fault = place_ + (place_.empty() ? "" : ": ") + message;
    }
    void push(const std::string& step) override { steps_.push_back(place_.size()), place_ += step; }
    void pop() override {
        place_.resize(steps_.back());
        steps_.pop_back();
    }

    std::string fault;

  private:
    std::vector<SceneObject*> roots_;
    std::string place_;
    std::vector<std::size_t> steps_;
};

}  // namespace

Json fieldValue(const TypeInfo& type, const FieldInfo& field, const Part& part) {
    return writeField(type, field, part);
}

std::string editField(const TypeInfo& type, const FieldInfo& field, Part& part, const Json& value,
                      const SceneTree& tree) {
    Json before = fieldValue(type, field, part);
    Json members = Json::object();
    members[field.name] = value;
    EditContext ctx(tree);
    readPartMembers(type, part, members, ctx);
    if (ctx.fault.empty()) return "";
    // The value the loader refused is undone with the one read before.
    Json undo = Json::object();
    undo[field.name] = before;
    EditContext quiet(tree);
    readPartMembers(type, part, undo, quiet);
    return ctx.fault;
}

}  // namespace eng
