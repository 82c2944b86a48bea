/*
 * Looks up a value by a path such as Class.field[2].name and returns it as JSON. The first step is
 * resolved through the type registry, as a static member or as a field of a behaviour in the
 * scene, and written out as JSON. The remaining steps then walk inside that JSON, and the first
 * one that fails ends the walk with a reason.
 */
#include "app/member_reader.hpp"

#include "app/target_resolver.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/registry.hpp"

namespace app {

namespace {

// The member's own value: a static member needs no behaviour in the scene.
std::optional<eng::Json> memberValue(const eng::World& world, const MemberPath& m,
                                     std::string& error) {
    // The path must have at least one step, and the first must be a name; std::get throws on an
    // index.
    const std::string& name = std::get<std::string>(m.steps.front());
    const eng::TypeInfo* type = eng::registry().find(m.className);
    if (!type) {
        error = "no behaviour " + m.className + " in the scene";
        return std::nullopt;
    }
    // Statics are tried first, so a static member wins over a field of the same name.
    if (const eng::StaticFieldInfo* member = type->staticField(name))
        return eng::writeStaticField(*member);
    const eng::FieldInfo* field = type->field(name);
    if (!field) {
        error = m.className + " has no field \"" + name + "\"";
        return std::nullopt;
    }
    eng::Behaviour* b = firstBehaviour(world, m.className);
    if (!b) {
        error = "no behaviour " + m.className + " in the scene";
        return std::nullopt;
    }
    return eng::writeField(*type, *field, *b);
}

}  // namespace

std::optional<eng::Json> readMember(const eng::World& world, const MemberPath& m,
                                    std::string& error) {
    std::optional<eng::Json> value = memberValue(world, m, error);
    // Grows with each step taken, so an error names the part that did resolve: for C.items[2] with
    // two entries it reads "C.items has no entry 2".
    std::string reached = m.className + "." + std::get<std::string>(m.steps.front());
    // The test of value skips the walk when the first step already failed, keeping its error.
    for (std::size_t i = 1; value && i < m.steps.size(); ++i) {
        if (const int* entry = std::get_if<int>(&m.steps[i])) {
            if (!value->is_array() || *entry >= static_cast<int>(value->size())) {
                error = reached + (value->is_array() ? " has no entry " + std::to_string(*entry)
                                                     : " is not an array");
                return std::nullopt;
            }
            value = eng::Json((*value)[*entry]);
            reached += "[" + std::to_string(*entry) + "]";
        } else {
            const std::string& name = std::get<std::string>(m.steps[i]);
            if (!value->is_object() || !value->contains(name)) {
                error = reached + (value->is_object() ? " has no member \"" + name + "\""
                                                      : " is not a record");
                return std::nullopt;
            }
            value = eng::Json((*value)[name]);
            reached += "." + name;
        }
    }
    return value;
}

}  // namespace app
