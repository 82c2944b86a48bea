/*
 * Keeps the process's table of part kinds by name, filled by the subsystems' registration
 * functions and then queried through find and names.
 */
#include "engine/content/part_types.hpp"

#include <algorithm>

namespace eng {

const PartTypeInfo* PartTypes::find(const std::string& name) const {
    // The pointer stays valid while other kinds are added, because map entries do not move.
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> PartTypes::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : types_) out.push_back(name);
    return out;
}

PartTypes& partTypes() {
    // Built on the first call, so registration can run at any point of start-up.
    static PartTypes t;
    return t;
}

void rejectUnknownMembers(const Json& members, std::initializer_list<const char*> known, FieldContext& ctx) {
    if (!members.is_object()) {
        ctx.fail("expected an object of members");
        return;
    }
    for (auto it = members.begin(); it != members.end(); ++it) {
        bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
        if (!ok) ctx.fail("unknown member \"" + it.key() + "\"");
    }
}

void registerEnginePartTypes() {
    registerScenePartTypes();
    registerRenderPartTypes();
    registerAudioPartTypes();
    registerAnimationPartTypes();
}

}  // namespace eng
