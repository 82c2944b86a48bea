#include "engine/content/scene_writer.hpp"

#include <typeindex>

#include "engine/scene/registry.hpp"
#include "engine/scene/scene_object.hpp"

namespace eng {

namespace {

Json vector(Vec3 v) { return Json::array({writeNumber(v.x), writeNumber(v.y), writeNumber(v.z)}); }

// The fields of a part that differ from those of a part of its kind just made.
Json changedFields(const TypeInfo& type, const Part& part) {
    Json fields = Json::object();
    std::unique_ptr<Part> fresh = type.create();
    for (const FieldInfo& f : type.fields.fields) {
        Json value = writeField(type, f, part);
        if (value != writeField(type, f, *fresh)) fields[f.name] = std::move(value);
    }
    return fields;
}

// {"kind": K, "enabled": flag, ...fields of K}, for parts and behaviours alike.
Json partEntry(const TypeInfo& type, const Part& part) {
    Json entry = Json::object();
    entry["kind"] = type.name;
    if (!part.enabled()) entry["enabled"] = false;
    entry.update(changedFields(type, part));
    return entry;
}

}  // namespace

Json writeObjectEntry(const SceneObject& object) {
    Json entry = Json::object();
    entry["name"] = object.name;
    if (!object.tag.empty()) entry["tag"] = object.tag;
    if (!object.activeSelf()) entry["active"] = false;
    if (object.keptAcrossLoads()) entry["keepAcrossLoads"] = true;
    entry["position"] = vector(object.localPosition);
    Vec3 degrees = object.localEulerAngles();
    if (degrees != Vec3(0, 0, 0)) entry["rotation"] = vector(degrees);
    if (object.localScale != Vec3(1, 1, 1)) entry["scale"] = vector(object.localScale);
    Json parts = Json::array(), behaviours = Json::array();
    for (const auto& owned : object.parts()) {
        const Part& part = *owned;
        const TypeInfo* type = registry().find(std::type_index(typeid(part)));
        if (!type) continue;  // made by code, not by a scene file
        (type->isBehaviour ? behaviours : parts).push_back(partEntry(*type, part));
    }
    if (!parts.empty()) entry["parts"] = std::move(parts);
    if (!behaviours.empty()) entry["behaviours"] = std::move(behaviours);
    Json children = Json::array();
    for (const auto& child : object.children()) children.push_back(writeObjectEntry(*child));
    if (!children.empty()) entry["children"] = std::move(children);
    return entry;
}

}  // namespace eng
