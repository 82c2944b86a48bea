#pragma once
// The fields a type shows to data, listed once in a static describe next to
// the type. Behaviours and engine parts list them with TypeBuilder (see
// registry.hpp), records (plain structs inside fields) with RecordBuilder:
//
//     static void describe(eng::RecordBuilder<Wave>& r) {
//         r.field<&Wave::height>("height").rule([](const float& h) { return h > 0; }, "must be
//         above 0"); r.field<&Wave::picture>("picture").asset();
//     }
//
// A field is a member, or a property reached through a getter and a setter.
// It may name the asset file it holds, give choices for an enumeration, and
// rules its value must keep; a whole type may add a check that runs once its
// fields are read (what the fields alone cannot say, and values that follow
// from them). The scene loader reads every described field the same way.
#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/field_context.hpp"
#include "engine/scene/value_type.hpp"

namespace eng {

// Which members the data gave, for checks that depend on it.
using GivenMembers = std::function<bool(std::string_view member)>;

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    // Hands the field's value in its owner (a T*) to f, which may change it.
    std::function<void(void* owner, const std::function<void(void* value)>& f)> edit;
    // Hands the field's value to f, to be looked at.
    std::function<void(const void* owner, const std::function<void(const void* value)>& f)> view;
    bool asset =
        false;  // a text naming a file of the content folder ("sprites/sun.svg"); "" for none
    std::vector<std::pair<std::string, int>> choices;  // an enumeration's names
    struct Rule {
        std::function<bool(const void* value)> holds;
        std::string message;  // the fault when it does not, at the field's place
    };
    std::vector<Rule> rules;
};

struct FieldList {
    std::vector<FieldInfo> fields;
    // Run after the fields given are read, with the owner, the faults' context
    // and which members were given.
    std::vector<std::function<void(void* owner, FieldContext&, const GivenMembers&)>> checks;

    const FieldInfo* find(std::string_view name) const {
        for (const FieldInfo& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

// The fault of a value outside [low, high]: "must be from 0.01 to 3600 seconds".
template <class V>
std::string rangeFault(V low, V high, const char* unit) {
    auto text = [](V v) {
        char digits[32];
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    };
    return "must be from " + text(low) + " to " + text(high) + " " + unit;
}

// What can be added to a field just listed.
template <class V>
class FieldOptions {
  public:
    explicit FieldOptions(FieldInfo& info) : info_(info) {}

    // The text names an asset file; the scene check requires the file to exist.
    FieldOptions& asset() requires std::is_same_v<V, std::string> {
        info_.asset = true;
        return *this;
    }
    // The names of an enumeration's values, as data gives them.
    FieldOptions& choices(
        std::initializer_list<std::pair<const char*, V>> names) requires std::is_enum_v<V> {
        for (auto& [name, value] : names) info_.choices.emplace_back(name, static_cast<int>(value));
        return *this;
    }
    // A value given by data must keep to holds; message is the fault when it does not.
    FieldOptions& rule(bool (*holds)(const V&), std::string message) {
        info_.rules.push_back({[holds](const void* v) { return holds(*static_cast<const V*>(v)); },
                               std::move(message)});
        return *this;
    }

    // A value given by data must lie in [low, high]: counts and times that
    // per-frame work depends on stay in ranges the engine can serve.
    FieldOptions& range(V low, V high, const char* unit) requires std::is_arithmetic_v<V> {
        info_.rules.push_back({[low, high](const void* v) {
                                   V value = *static_cast<const V*>(v);
                                   return value >= low && value <= high;
                               },
                               rangeFault(low, high, unit)});
        return *this;
    }

  private:
    FieldInfo& info_;
};

template <class T>
class FieldListBuilder {
  public:
    explicit FieldListBuilder(FieldList& list) : list_(list) {}

    template <auto Member>
    FieldOptions<std::remove_cvref_t<decltype(std::declval<T&>().*Member)>> field(
        const char* name) {
        using V = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        FieldInfo& info = add(name, valueTypeOf<V>());
        info.edit = [](void* owner, const std::function<void(void*)>& f) {
            f(&(static_cast<T*>(owner)->*Member));
        };
        info.view = [](const void* owner, const std::function<void(const void*)>& f) {
            f(&(static_cast<const T*>(owner)->*Member));
        };
        return FieldOptions<V>(info);
    }

    // A field reached through a getter and a setter (an offset kept elsewhere, say).
    template <class V>
    FieldOptions<V> property(const char* name, V (*get)(const T&), void (*set)(T&, const V&)) {
        FieldInfo& info = add(name, valueTypeOf<V>());
        info.edit = [get, set](void* owner, const std::function<void(void*)>& f) {
            T& t = *static_cast<T*>(owner);
            V value = get(t);
            f(&value);
            set(t, value);
        };
        info.view = [get](const void* owner, const std::function<void(const void*)>& f) {
            V value = get(*static_cast<const T*>(owner));
            f(&value);
        };
        return FieldOptions<V>(info);
    }

    // Runs once the fields given are read: faults what they cannot say alone,
    // sets what follows from them.
    void check(void (*run)(T&, FieldContext&, const GivenMembers&)) {
        list_.checks.push_back([run](void* owner, FieldContext& ctx, const GivenMembers& given) {
            run(*static_cast<T*>(owner), ctx, given);
        });
    }

  private:
    FieldInfo& add(const char* name, const ValueType& type) {
        FieldInfo& info = list_.fields.emplace_back();
        info.name = name;
        info.type = &type;
        return info;
    }
    FieldList& list_;
};

// Lists the fields of a record, a struct held in fields (a level's data, a clip).
template <class R>
class RecordBuilder : public FieldListBuilder<R> {
  public:
    using FieldListBuilder<R>::FieldListBuilder;
};

namespace detail {
template <class R>
const FieldList& recordFields() {
    static const FieldList list = [] {
        FieldList l;
        RecordBuilder<R> builder(l);
        R::describe(builder);
        return l;
    }();
    return list;
}
}  // namespace detail

}  // namespace eng
