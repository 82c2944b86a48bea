#pragma once
// The registry of the types a scene file can name: behaviour types and engine
// part kinds, each with how to make one, its fields by name and, for a
// behaviour, its callable methods by name. Scene files, delayed calls, tween
// completions and control bindings all reach them through it.
//
// A type lists itself in one static function next to the class:
//
//     static void describe(eng::TypeBuilder<DoorController>& t) {
//         t.field<&DoorController::door>("door");
//         t.method<&DoorController::Open>("Open");
//     }
//
// and is added with registry().add<DoorController>("DoorController") from its
// subsystem's registration function, which the app calls at start. Engine
// parts do the same (fields only), from their service's registration function.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/call_arg.hpp"
#include "engine/scene/field_list.hpp"

namespace eng {

enum class ArgKind { None, Int, Float, Text };

// A static member of a behaviour class: one value for the whole process, read
// by name (checks, tools); scene files cannot set it.
struct StaticFieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    const void* (*address)() = nullptr;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Calls the method; an argument of the wrong kind is converted where it can be
    // (an int for a float parameter) and otherwise replaced by a default.
    std::function<void(Behaviour&, const CallArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isBehaviour = false;  // a behaviour type; else an engine part kind
    std::function<std::unique_ptr<Part>()> create;
    // The part as the owner its fields are reached in.
    void* (*self)(Part&) = nullptr;
    const void* owner(const Part& p) const { return self(const_cast<Part&>(p)); }
    FieldList fields;
    std::vector<MethodInfo> methods;
    std::vector<StaticFieldInfo> staticFields;

    const FieldInfo* field(std::string_view name) const { return fields.find(name); }
    const StaticFieldInfo* staticField(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
};

namespace detail {
template <class A>
A argAs(const CallArg& a) {
    if constexpr (std::is_same_v<A, int>) {
        if (auto* i = std::get_if<int>(&a)) return *i;
        if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
        return 0;
    } else if constexpr (std::is_same_v<A, float>) {
        if (auto* f = std::get_if<float>(&a)) return *f;
        if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
        return 0.f;
    } else {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return std::string();
    }
}
template <class A>
constexpr ArgKind argKindOf() {
    if constexpr (std::is_same_v<A, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>)
        return ArgKind::Float;
    else
        return ArgKind::Text;
}
template <class M>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
    using Arg = std::remove_cvref_t<A>;
    static constexpr ArgKind kind = argKindOf<Arg>();
};
}  // namespace detail

// Lists a behaviour's or a part's fields (see field_list.hpp) and a behaviour's methods.
template <class T>
class TypeBuilder : public FieldListBuilder<T> {
  public:
    explicit TypeBuilder(TypeInfo& info) : FieldListBuilder<T>(info.fields), info_(info) {}

    // Registers a static member (t.staticField<&DoorController::opened>("opened")).
    template <auto Variable>
    void staticField(const char* name) {
        using V = std::remove_cvref_t<decltype(*Variable)>;
        info_.staticFields.push_back(
            StaticFieldInfo{name, &valueTypeOf<V>(), []() -> const void* { return Variable; }});
    }

    // Registers a method without arguments or with one int, float or text argument.
    // Its return value, if any, is dropped.
    template <auto Method>
    void method(const char* name) {
        using Traits = detail::MethodTraits<decltype(Method)>;
        MethodInfo m{name, Traits::kind, {}};
        if constexpr (Traits::kind == ArgKind::None) {
            m.call = [](Behaviour& b, const CallArg&) { (static_cast<T&>(b).*Method)(); };
        } else {
            using A = typename Traits::Arg;
            m.call = [](Behaviour& b, const CallArg& a) {
                (static_cast<T&>(b).*Method)(detail::argAs<A>(a));
            };
        }
        info_.methods.push_back(std::move(m));
    }

  private:
    TypeInfo& info_;
};

class Registry {
  public:
    template <class T>
    void add(const std::string& name) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        info.isBehaviour = std::is_base_of_v<Behaviour, T>;
        info.create = [] { return std::make_unique<T>(); };
        info.self = [](Part& p) -> void* { return static_cast<T*>(&p); };
        TypeBuilder<T> builder(info);
        T::describe(builder);
        insert(std::move(info));
    }

    // The type registered under that name (a behaviour type or a part kind), or nullptr.
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<std::string> names() const;

  private:
    void insert(TypeInfo info);
    std::map<std::string, TypeInfo, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
};

// The process-wide registry.
Registry& registry();

}  // namespace eng
