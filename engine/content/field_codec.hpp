#pragma once
// Described fields read from and written to JSON, for every kind of value a
// field may hold (see engine/scene/value_type.hpp): numbers, texts, flags,
// vectors, colours, references (a path of object names), bindings, choices,
// lists and records. Faults go to the FieldContext at the place being read,
// and reading goes on, so that one pass finds them all.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/field_context.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/value_type.hpp"

namespace eng {

using Json = nlohmann::json;

// Reads a number that fits a float into v; false (and a fault) when j is none.
bool readFloat(const Json& j, FieldContext& ctx, float& v);

// Reads j into value, of the given type; field (when given) adds its asset
// flag and choices.
void readValue(const ValueType& type, const FieldInfo* field, const Json& j, FieldContext& ctx,
               void* value);
// A number as the shortest decimal that reads back as the same float (0.1, not
// 0.10000000149011612); null for one that is not finite, as JSON has none.
Json writeNumber(float v);
// The value as data would give it.
Json writeValue(const ValueType& type, const FieldInfo* field, const void* value);

// Reads members[name] into value when present (with the member's place pushed for messages).
template <class T>
void readMember(const Json& members, const char* name, FieldContext& ctx, T& value) {
    auto it = members.find(name);
    if (it == members.end()) return;
    FieldStep step(ctx, std::string(".") + name);
    readValue(valueTypeOf<T>(), nullptr, *it, ctx, &value);
}

// Faults every member of `members` not listed in `known`.
void rejectUnknownMembers(const Json& members, std::initializer_list<const char*> known,
                          FieldContext& ctx);

// The members a scene file gives a part or a behaviour (its entry without
// "kind" and "enabled"), each a field of its kind: unknown members first, then
// the fields given in the order described, then their rules and the kind's checks.
void readPartMembers(const TypeInfo& type, Part& part, const Json& members, FieldContext& ctx);

// A field of a registered part or behaviour, as a scene file would give it.
Json writeField(const TypeInfo& type, const FieldInfo& field, const Part& part);
// A static member of a registered behaviour class, as data would give it.
Json writeStaticField(const StaticFieldInfo& field);

}  // namespace eng
