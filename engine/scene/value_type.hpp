#pragma once
// What a described field holds, told without its C++ type, so that a reader of
// data (the scene loader) can fill any registered field and a writer can show
// it: flags, integers, numbers, texts, vectors, colours, references to objects
// and parts, bindings, lists and records (types with a static
// describe(RecordBuilder<R>&)). valueTypeOf<V>() gives the one for V.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/binding.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/part.hpp"
#include "engine/scene/scene_object.hpp"

namespace eng {

struct FieldList;
template <class R>
class RecordBuilder;

enum class ValueKind : unsigned char {
    Flag,          // bool
    Integer,       // int
    Number,        // float
    Text,          // std::string
    OptionalText,  // std::optional<std::string>: a text or null
    Vec2,
    Vec3,
    Color,
    Object,   // Ref<SceneObject>
    Part,     // Ref<P> of a part kind P
    Binding,  // what a control's click does
    Choice,   // an enumeration, named by the field's choices
    List,     // std::vector<E>
    Record,   // a struct that describes its fields
};

struct ValueType {
    ValueKind kind;
    // Part: points the handle at the object's first part of its kind (none for no object);
    // false when it has none.
    bool (*setPart)(void* value, SceneObject* object) = nullptr;
    const SceneObject* (*partObject)(const void* value) = nullptr;
    // Choice: the enumerator as an int, and back.
    int (*choiceOf)(const void* value) = nullptr;
    void (*setChoice)(void* value, int choice) = nullptr;
    // List: the element type and the entries.
    const ValueType& (*element)() = nullptr;
    std::size_t (*size)(const void* value) = nullptr;
    void (*resize)(void* value, std::size_t count) = nullptr;
    void* (*at)(void* value, std::size_t index) = nullptr;
    // Record: its fields, listed when first asked for (records may hold lists of themselves).
    const FieldList& (*fields)() = nullptr;
};

template <class V>
const ValueType& valueTypeOf();

namespace detail {
template <class V>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class V>
struct IsPartRef : std::false_type {};
template <class P>
struct IsPartRef<Ref<P>> : std::is_base_of<Part, P> {
    using Target = P;
};
template <class V>
concept Record = requires(RecordBuilder<V>& b) {
    V::describe(b);
};

template <class R>
const FieldList& recordFields();

template <class V>
ValueType makeValueType() {
    if constexpr (std::is_same_v<V, bool>)
        return {ValueKind::Flag};
    else if constexpr (std::is_same_v<V, int>)
        return {ValueKind::Integer};
    else if constexpr (std::is_same_v<V, float>)
        return {ValueKind::Number};
    else if constexpr (std::is_same_v<V, std::string>)
        return {ValueKind::Text};
    else if constexpr (std::is_same_v<V, std::optional<std::string>>)
        return {ValueKind::OptionalText};
    else if constexpr (std::is_same_v<V, Vec2>)
        return {ValueKind::Vec2};
    else if constexpr (std::is_same_v<V, Vec3>)
        return {ValueKind::Vec3};
    else if constexpr (std::is_same_v<V, Color>)
        return {ValueKind::Color};
    else if constexpr (std::is_same_v<V, Ref<SceneObject>>)
        return {ValueKind::Object};
    else if constexpr (std::is_same_v<V, Binding>)
        return {ValueKind::Binding};
    else if constexpr (IsPartRef<V>::value) {
        ValueType t{ValueKind::Part};
        t.setPart = [](void* v, SceneObject* o) {
            auto* part = o ? o->get<typename IsPartRef<V>::Target>() : nullptr;
            *static_cast<V*>(v) = part;
            return part != nullptr;
        };
        t.partObject = [](const void* v) -> const SceneObject* {
            auto* part = static_cast<const V*>(v)->get();
            return part ? &part->object() : nullptr;
        };
        return t;
    } else if constexpr (std::is_enum_v<V>) {
        ValueType t{ValueKind::Choice};
        t.choiceOf = [](const void* v) { return static_cast<int>(*static_cast<const V*>(v)); };
        t.setChoice = [](void* v, int c) { *static_cast<V*>(v) = static_cast<V>(c); };
        return t;
    } else if constexpr (IsVector<V>::value) {
        using E = typename V::value_type;
        ValueType t{ValueKind::List};
        t.element = &valueTypeOf<E>;
        t.size = [](const void* v) { return static_cast<const V*>(v)->size(); };
        t.resize = [](void* v, std::size_t n) { static_cast<V*>(v)->assign(n, E{}); };
        t.at = [](void* v, std::size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
        return t;
    } else if constexpr (Record<V>) {
        ValueType t{ValueKind::Record};
        t.fields = &recordFields<V>;
        return t;
    } else {
        static_assert(sizeof(V) == 0, "a field of this type cannot be described");
    }
}
}  // namespace detail

template <class V>
const ValueType& valueTypeOf() {
    static const ValueType type = detail::makeValueType<V>();
    return type;
}

}  // namespace eng
