#pragma once
// The registry of behaviour types: how to create each one, and its fields and
// callable methods by name. Scene files, delayed calls, tween completions and
// control bindings all reach behaviours through it.
//
// A behaviour type lists itself in one static function next to the class:
//
//     static void describe(eng::TypeBuilder<DoorController>& t) {
//         t.field<&DoorController::door>("door");
//         t.method<&DoorController::Open>("Open");
//     }
//
// and is added with registry().add<DoorController>("DoorController") from its subsystem's
// registration function, which the app calls at start.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/field_codec.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/call_arg.hpp"

namespace eng {

enum class ArgKind { None, Int, Float, Text };

struct FieldInfo {
    std::string name;
    std::function<void(Behaviour&, const Json&, FieldContext&)> read;
    std::function<Json(const Behaviour&)> write;
};

// A static member of a behaviour class: one value for the whole process, read
// by name (checks, tools); scene files cannot set it.
struct StaticFieldInfo {
    std::string name;
    std::function<Json()> write;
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
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<StaticFieldInfo> staticFields;

    const FieldInfo* field(std::string_view name) const;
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
    if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
    else return ArgKind::Text;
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

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <auto Member>
    void field(const char* name) {
        using F = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        info_.fields.push_back(FieldInfo{
            name,
            [](Behaviour& b, const Json& j, FieldContext& ctx) {
                FieldCodec<F>::read(j, ctx, static_cast<T&>(b).*Member);
            },
            [](const Behaviour& b) { return FieldCodec<F>::write(static_cast<const T&>(b).*Member); }});
    }

    // Registers a static member (t.staticField<&DoorController::opened>("opened")).
    template <auto Variable>
    void staticField(const char* name) {
        using F = std::remove_cvref_t<decltype(*Variable)>;
        info_.staticFields.push_back(StaticFieldInfo{name, [] { return FieldCodec<F>::write(*Variable); }});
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
        info.create = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(info);
        T::describe(builder);
        insert(std::move(info));
    }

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
