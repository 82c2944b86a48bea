/*
 * Stores type descriptions by name, with a second index from C++ type to name, so a lookup by type
 * goes through the name to the same TypeInfo.
 */
#include "engine/scene/registry.hpp"

namespace eng {

// If names repeat, the first one listed wins.
const StaticFieldInfo* TypeInfo::staticField(std::string_view n) const {
    for (const auto& f : staticFields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : find(it->second);
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : byName_) out.push_back(name);
    return out;
}

void Registry::insert(TypeInfo info) {
    byType_[info.type] = info.name;
    // The key is a separate copy because info, name included, is moved from in the next call.
    std::string name = info.name;
    byName_.insert_or_assign(name, std::move(info));
}

Registry& registry() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static Registry r;
    return r;
}

}  // namespace eng
