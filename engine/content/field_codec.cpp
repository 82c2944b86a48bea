#include "engine/content/field_codec.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/content/object_path.hpp"
#include "engine/core/assets.hpp"

namespace eng {

namespace {

std::string index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

// --- Plain values -----------------------------------------------------------------

bool readNumbers(const Json& j, FieldContext& ctx, float* out, int n, const char* what) {
    // Size and element types are checked before the loop, so a wrong shape gives one fault for the
    // whole array, and after that readFloat can fail just on range. A failure at a later index
    // leaves earlier entries of out written, which is why readValue passes a scratch array.
    if (!j.is_array() || static_cast<int>(j.size()) != n ||
        !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        ctx.fail(std::string("expected ") + what);
        return false;
    }
    for (int i = 0; i < n; ++i)
        if (!readFloat(j[i], ctx, out[i])) return false;
    return true;
}

// Whether an integer of the file lies outside an int.
bool outsideInt(const Json& j) {
    constexpr int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // The library stores a non-negative integer of a text as unsigned, so that case is tested
    // first: read as long long, 18446744073709551615 would turn into -1 and pass as in range. The
    // unsigned branch needs no lower bound.
    return j.is_number_unsigned() ? j.get<unsigned long long>() > static_cast<unsigned>(high)
                                  : j.get<long long>() < low || j.get<long long>() > high;
}

// A fault leaves v as it was. A written 2.0 is refused too, since the library keeps it as a
// floating number.
void readInteger(const Json& j, FieldContext& ctx, int& v) {
    if (!j.is_number_integer())
        ctx.fail("expected an integer");
    else if (outsideInt(j))
        ctx.fail("expected an integer from " + std::to_string(std::numeric_limits<int>::min()) +
                 " to " + std::to_string(std::numeric_limits<int>::max()));
    else
        v = j.get<int>();
}

// A text naming a file inside the content folder, or "" for none. Whether the
// file exists is the scene check's to say: a missing picture is drawn as a
// placeholder, a missing sound stays silent.
void readAsset(const Json& j, FieldContext& ctx, std::string& v) {
    if (!j.is_string()) {
        ctx.fail("expected an asset path (a text)");
        return;
    }
    std::string path = j.get<std::string>(), error;
    // The empty test comes first, so "" clears the asset without a call to resolve. A refused path
    // leaves the old value in place.
    if (path.empty() || assets::resolve(path, error))
        v = path;
    else
        ctx.fail(error);
}

// field must not be null, because the allowed names live in it and not in the ValueType.
// readMember passes no field and so cannot read this kind.
void readChoice(const ValueType& type, const FieldInfo* field, const Json& j, FieldContext& ctx,
                void* v) {
    const auto& choices = field->choices;
    // A value that is no text gets the end iterator without a search, because get<std::string>
    // would throw on it. When two choices share a name, the first one listed wins.
    auto it = j.is_string()
                  ? std::find_if(choices.begin(), choices.end(),
                                 [&](const auto& c) { return c.first == j.get<std::string>(); })
                  : choices.end();
    if (it != choices.end()) {
        type.setChoice(v, it->second);
        return;
    }
    if (!j.is_string()) {
        ctx.fail("expected a text");
        return;
    }
    // Choices a, b and c give: "a", "b" or "c". The test for i == 0 precedes the test for the last
    // index, so a single choice is named without a leading "or".
    std::string names;
    for (std::size_t i = 0; i < choices.size(); ++i)
        names += (i == 0                    ? ""
                  : i + 1 == choices.size() ? " or "
                                            : ", ") +
                 ("\"" + choices[i].first + "\"");
    ctx.fail("expected " + names);
}

// --- References -------------------------------------------------------------------

// The object at the path a reference gives, or nullptr (with a fault) when it is not there.
SceneObject* readReference(const Json& j, FieldContext& ctx, bool& isNull) {
    // Callers need three outcomes apart: an explicit null (isNull true), a fault (nullptr with
    // isNull false) and an object found. Without the flag, a mistyped path would look like a wish
    // to clear the reference.
    isNull = j.is_null();
    if (isNull) return nullptr;
    if (!j.is_string()) {
        ctx.fail("expected an object path or null");
        return nullptr;
    }
    SceneObject* o = ctx.resolveObject(j.get<std::string>());
    if (!o) ctx.fail("no object at path \"" + j.get<std::string>() + "\"");
    return o;
}

void readPartRef(const ValueType& type, const Json& j, FieldContext& ctx, void* v) {
    bool isNull = false;
    SceneObject* o = readReference(j, ctx, isNull);
    // Null clears the reference. A path that finds nothing, or an object without a fitting part,
    // is a fault that readReference or the line below reports.
    if (isNull) type.setPart(v, nullptr);
    if (o && !type.setPart(v, o))
        ctx.fail("object \"" + j.get<std::string>() + "\" has no part of the required kind");
}

// --- Bindings ---------------------------------------------------------------------

// The argument of a binding: an integer, a number or a text.
bool readArg(const Json& j, FieldContext& ctx, CallArg& arg) {
    // Integers are tested before numbers because is_number is true for both. A written 2 therefore
    // becomes an int and 2.0 a float, a difference argMismatch relies on.
    if (j.is_number_integer()) {
        if (outsideInt(j)) {
            ctx.fail("integer argument out of range");
            return false;
        }
        arg = j.get<int>();
    } else if (j.is_number()) {
        float number = 0;
        if (!readFloat(j, ctx, number)) return false;
        arg = number;
    } else if (j.is_string()) {
        arg = j.get<std::string>();
    } else {
        ctx.fail("expected an integer, a number or a text");
        return false;
    }
    return true;
}

// Why an argument does not suit a method's parameter, or "" when it does.
std::string argMismatch(ArgKind want, const CallArg& arg) {
    switch (want) {
        case ArgKind::None:
            return std::holds_alternative<std::monostate>(arg) ? "" : "takes no argument";
        case ArgKind::Int:
            return std::holds_alternative<int>(arg) ? "" : "takes an integer argument";
        case ArgKind::Float:
            // An int suits a float parameter, because readArg turns a written 3 into an int even
            // where the method takes a float. The reverse is refused: 3.5 does not suit an Int
            // parameter.
            return std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg)
                       ? ""
                       : "takes a number argument";
        case ArgKind::Text:
            return std::holds_alternative<std::string>(arg) ? "" : "takes a text argument";
    }
    return "";
}

const TypeInfo* behaviourType(std::string_view name) {
    // A name registered for a part that is no behaviour counts as unknown here.
    const TypeInfo* type = registry().find(name);
    return type && type->isBehaviour ? type : nullptr;
}

// Checks that the target carries a behaviour (of the named type, when given)
// with the method, taking the argument given.
void checkCallTarget(const SceneObject& target, const std::string& targetPath, const Binding& b,
                     FieldContext& ctx) {
    std::string mismatch;
    bool typeFound = false, methodFound = false;
    for (auto& p : target.parts()) {
        auto* behaviour = dynamic_cast<Behaviour*>(p.get());
        const TypeInfo* type =
            behaviour ? registry().find(std::type_index(typeid(*behaviour))) : nullptr;
        if (!type || (!b.behaviour.empty() && type->name != b.behaviour)) continue;
        typeFound = true;
        const MethodInfo* m = type->method(b.method);
        if (!m) continue;
        methodFound = true;
        std::string why = argMismatch(m->arg, b.arg);
        if (why.empty()) return;
        if (mismatch.empty()) mismatch = type->name + "." + b.method + " " + why;
    }
    if (!b.behaviour.empty() && !behaviourType(b.behaviour))
        ctx.fail("unknown behaviour kind \"" + b.behaviour + "\"");
    else if (!typeFound && !b.behaviour.empty())
        ctx.fail("object \"" + targetPath + "\" has no behaviour " + b.behaviour);
    else if (!methodFound)
        ctx.fail(b.behaviour.empty()
                     ? "no behaviour of \"" + targetPath + "\" has a method \"" + b.method + "\""
                     : b.behaviour + " has no method \"" + b.method + "\"");
    else
        ctx.fail(mismatch);
}

// {"target": path, "behaviour": T, "method": M, "arg": A} or {"action": "show"|"hide", "target":
// path}.
void readBinding(const Json& j, FieldContext& ctx, Binding& b) {
    if (!j.is_object()) {
        ctx.fail("expected a binding object");
        return;
    }
    // A binding without "action" is a call, so the short form needs just a target and a method.
    // The action is read first because it decides which other members are allowed.
    std::string action = "call", target;
    readMember(j, "action", ctx, action);
    readMember(j, "target", ctx, target);
    if (action == "show" || action == "hide") {
        // "method" or "arg" on a show or hide is thus reported as an unknown member rather than
        // silently ignored.
        rejectUnknownMembers(j, {"action", "target"}, ctx);
        b.action = action == "show" ? Binding::Action::Show : Binding::Action::Hide;
    } else if (action == "call") {
        rejectUnknownMembers(j, {"action", "target", "behaviour", "method", "arg"}, ctx);
        readMember(j, "behaviour", ctx, b.behaviour);
        readMember(j, "method", ctx, b.method);
        // Reading goes on after this fault, so a bad argument or target is found in the same pass.
        // The call check at the end is skipped, as there is no method to look for.
        if (b.method.empty()) ctx.fail("a call binding needs a \"method\"");
        if (auto arg = j.find("arg"); arg != j.end()) {
            FieldStep step(ctx, ".arg");
            // Without a usable argument the target is not examined, since checkCallTarget would
            // compare the method with an argument that was not read.
            if (!readArg(*arg, ctx, b.arg)) return;
        }
    } else {
        FieldStep step(ctx, ".action");
        ctx.fail("unknown action \"" + action + "\" (call, show or hide)");
        return;
    }
    // readMember says nothing about an absent member, so the required one is tested here, before
    // an empty path could be resolved and blamed.
    if (!j.contains("target")) {
        ctx.fail("a binding needs a \"target\"");
        return;
    }
    // The inner block ends the ".target" step early, so that faults from checkCallTarget are
    // placed at the binding itself and not at its target.
    SceneObject* o = nullptr;
    {
        FieldStep step(ctx, ".target");
        o = ctx.resolveObject(target);
        if (!o) ctx.fail("no object at path \"" + target + "\"");
    }
    if (!o) return;
    b.target = o;
    if (b.action == Binding::Action::Call && !b.method.empty()) checkCallTarget(*o, target, b, ctx);
}

Json writeBinding(const Binding& b) {
    Json out = Json::object();
    out["action"] = b.action == Binding::Action::Call   ? "call"
                    : b.action == Binding::Action::Show ? "show"
                                                        : "hide";
    out["target"] = b.target ? Json(pathOf(*b.target.get())) : Json(nullptr);
    // Show and hide stop here, because readBinding would fault the members below as unknown.
    if (b.action != Binding::Action::Call) return out;
    out["behaviour"] = b.behaviour;
    out["method"] = b.method;
    // A binding without an argument matches none of these branches and gets no "arg" member, which
    // readBinding takes as no argument.
    if (auto* i = std::get_if<int>(&b.arg))
        out["arg"] = *i;
    else if (auto* f = std::get_if<float>(&b.arg))
        out["arg"] = *f;
    else if (auto* s = std::get_if<std::string>(&b.arg))
        out["arg"] = *s;
    return out;
}

// --- Described fields -------------------------------------------------------------

// Reads one field's value from j, at the field's place. A library error on an
// unexpected value is one more fault, never a crash.
void readField(const FieldInfo& f, void* owner, const Json& j, FieldContext& ctx) {
    // The step stands outside the try block, so it is still in force in the handler and the fault
    // carries the field's name. Inside, unwinding would have removed it first.
    FieldStep step(ctx, "." + f.name);
    try {
        f.edit(owner, [&](void* value) { readValue(*f.type, &f, j, ctx, value); });
    } catch (const std::exception& e) {
        ctx.fail(e.what());
    }
}

// The fields of list given in members, in the order described.
void readGivenFields(const FieldList& list, void* owner, const Json& members, FieldContext& ctx) {
    // The loop runs over the description and looks up the JSON, so the order of the members in the
    // data has no effect on the order in which fields are set.
    for (const FieldInfo& f : list.fields)
        if (auto it = members.find(f.name); it != members.end()) readField(f, owner, *it, ctx);
}

// The rules of the fields given, then the type's checks.
void checkFields(const FieldList& list, void* owner, const Json& members, FieldContext& ctx) {
    for (const FieldInfo& f : list.fields) {
        // Rules judge values the data supplies; a field left out keeps its present value without
        // being tested. The type's checks further down run in either case.
        if (f.rules.empty() || !members.contains(f.name)) continue;
        f.view(owner, [&](const void* value) {
            for (const FieldInfo::Rule& r : f.rules) {
                // The loop does not stop at the first broken rule, so one value can yield several
                // faults, each placed at the field.
                if (r.holds(value)) continue;
                FieldStep step(ctx, "." + f.name);
                ctx.fail(r.message);
            }
        });
    }
    // Lets a check tell a member that was written from one that merely holds its earlier value. It
    // refers to members, so it must not be kept beyond this call.
    GivenMembers given = [&](std::string_view m) { return members.contains(m); };
    for (auto& check : list.checks) check(owner, ctx, given);
}

void rejectUnlisted(const FieldList& list, const Json& members, FieldContext& ctx) {
    for (auto it = members.begin(); it != members.end(); ++it)
        if (!list.find(it.key())) ctx.fail("unknown member \"" + it.key() + "\"");
}

void readRecord(const FieldList& list, const Json& j, FieldContext& ctx, void* v) {
    if (!j.is_object()) {
        ctx.fail("expected a record");
        return;
    }
    // Fields are set before unknown members are reported and the checks come last, since a check
    // may compare several fields. A misspelt member does not stop its neighbours from being read.
    readGivenFields(list, v, j, ctx);
    rejectUnlisted(list, j, ctx);
    checkFields(list, v, j, ctx);
}

void readList(const ValueType& type, const FieldInfo* field, const Json& j, FieldContext& ctx,
              void* v) {
    if (!j.is_array()) {
        ctx.fail("expected an array");
        return;
    }
    // Sizing the list once, before the loop, gives at(v, i) a slot for each index. An element that
    // fails to read keeps its slot, so later elements stay at their own index.
    type.resize(v, j.size());
    const ValueType& element = type.element();
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldStep step(ctx, index(i));
        // The list's own field is passed down, so its asset flag and choices apply to the
        // elements.
        readValue(element, field, j[i], ctx, type.at(v, i));
    }
}

}  // namespace

// v is written on success alone, so callers can pass a live value and keep it when the input is
// refused.
bool readFloat(const Json& j, FieldContext& ctx, float& v) {
    if (!j.is_number()) {
        ctx.fail("expected a number");
        return false;
    }
    // Beyond a float's range it would read as infinite.
    if (!(std::abs(j.get<double>()) <= std::numeric_limits<float>::max())) {
        ctx.fail("expected a number from -3.4e38 to 3.4e38");
        return false;
    }
    v = j.get<float>();
    return true;
}

// v must point to the C++ type that belongs to type.kind, since the casts below are unchecked.
// After a fault the simple kinds keep their old value, while a list, record or binding may be
// partly filled.
void readValue(const ValueType& type, const FieldInfo* field, const Json& j, FieldContext& ctx,
               void* v) {
    switch (type.kind) {
        case ValueKind::Flag:
            if (j.is_boolean())
                *static_cast<bool*>(v) = j.get<bool>();
            else
                ctx.fail("expected true or false");
            break;
        case ValueKind::Integer:
            readInteger(j, ctx, *static_cast<int*>(v));
            break;
        case ValueKind::Number:
            readFloat(j, ctx, *static_cast<float*>(v));
            break;
        case ValueKind::Text:
            if (field && field->asset)
                readAsset(j, ctx, *static_cast<std::string*>(v));
            else if (j.is_string())
                *static_cast<std::string*>(v) = j.get<std::string>();
            else
                ctx.fail("expected a text");
            break;
        case ValueKind::OptionalText: {
            // Null and "" stay distinct: null empties the optional, "" stores an empty text.
            auto& text = *static_cast<std::optional<std::string>*>(v);
            if (j.is_null())
                text.reset();
            else if (j.is_string())
                text = j.get<std::string>();
            else
                ctx.fail("expected a text or null");
            break;
        }
        case ValueKind::Vec2: {
            float f[2];
            if (readNumbers(j, ctx, f, 2, "[x, y]")) *static_cast<Vec2*>(v) = {f[0], f[1]};
            break;
        }
        case ValueKind::Vec3: {
            float f[3];
            if (readNumbers(j, ctx, f, 3, "[x, y, z]")) *static_cast<Vec3*>(v) = {f[0], f[1], f[2]};
            break;
        }
        case ValueKind::Color: {
            float f[4];
            if (readNumbers(j, ctx, f, 4, "[r, g, b, a]"))
                *static_cast<Color*>(v) = {f[0], f[1], f[2], f[3]};
            break;
        }
        case ValueKind::Object: {
            bool isNull = false;
            SceneObject* o = readReference(j, ctx, isNull);
            // A text whose path finds nothing clears the reference, so no old target survives a
            // failed lookup. A value of the wrong type, such as 5, leaves it alone.
            if (isNull || o || j.is_string()) *static_cast<Ref<SceneObject>*>(v) = o;
            break;
        }
        case ValueKind::Part:
            readPartRef(type, j, ctx, v);
            break;
        case ValueKind::Binding:
            readBinding(j, ctx, *static_cast<Binding*>(v));
            break;
        case ValueKind::Choice:
            readChoice(type, field, j, ctx, v);
            break;
        case ValueKind::List:
            readList(type, field, j, ctx, v);
            break;
        case ValueKind::Record:
            readRecord(type.fields(), j, ctx, v);
            break;
    }
}

Json writeNumber(float v) {
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtof(text, nullptr) == v) break;
    }
    double shortest = std::strtod(text, nullptr);
    return std::isfinite(shortest) ? Json(shortest) : Json(nullptr);
}

Json writeValue(const ValueType& type, const FieldInfo* field, const void* v) {
    switch (type.kind) {
        case ValueKind::Flag:
            return *static_cast<const bool*>(v);
        case ValueKind::Integer:
            return *static_cast<const int*>(v);
        case ValueKind::Number:
            return writeNumber(*static_cast<const float*>(v));
        case ValueKind::Text:
            return *static_cast<const std::string*>(v);
        case ValueKind::OptionalText: {
            auto& text = *static_cast<const std::optional<std::string>*>(v);
            return text ? Json(*text) : Json(nullptr);
        }
        case ValueKind::Vec2: {
            auto& x = *static_cast<const Vec2*>(v);
            return Json::array({writeNumber(x.x), writeNumber(x.y)});
        }
        case ValueKind::Vec3: {
            auto& x = *static_cast<const Vec3*>(v);
            return Json::array({writeNumber(x.x), writeNumber(x.y), writeNumber(x.z)});
        }
        case ValueKind::Color: {
            auto& c = *static_cast<const Color*>(v);
            return Json::array(
                {writeNumber(c.r), writeNumber(c.g), writeNumber(c.b), writeNumber(c.a)});
        }
        case ValueKind::Object: {
            const SceneObject* o = static_cast<const Ref<SceneObject>*>(v)->get();
            return o ? Json(pathOf(*o)) : Json(nullptr);
        }
        case ValueKind::Part: {
            const SceneObject* o = type.partObject(v);
            return o ? Json(pathOf(*o)) : Json(nullptr);
        }
        case ValueKind::Binding:
            return writeBinding(*static_cast<const Binding*>(v));
        case ValueKind::Choice: {
            int c = type.choiceOf(v);
            for (const auto& [name, value] : field->choices)
                if (value == c) return name;
            return c;
        }
        case ValueKind::List: {
            Json out = Json::array();
            const ValueType& element = type.element();
            for (std::size_t i = 0, n = type.size(v); i < n; ++i)
                out.push_back(writeValue(element, field, type.at(const_cast<void*>(v), i)));
            return out;
        }
        case ValueKind::Record: {
            Json out = Json::object();
            for (const FieldInfo& f : type.fields().fields)
                f.view(v, [&](const void* value) { out[f.name] = writeValue(*f.type, &f, value); });
            return out;
        }
    }
    return nullptr;
}

void rejectUnknownMembers(const Json& members, std::initializer_list<const char*> known,
                          FieldContext& ctx) {
    // The guard is needed because key() throws on the iterator of an array or a plain value.
    if (!members.is_object()) {
        ctx.fail("expected an object of members");
        return;
    }
    for (auto it = members.begin(); it != members.end(); ++it) {
        bool ok =
            std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
        if (!ok) ctx.fail("unknown member \"" + it.key() + "\"");
    }
}

void readPartMembers(const TypeInfo& type, Part& part, const Json& members, FieldContext& ctx) {
    if (!members.is_object()) {
        ctx.fail("expected an object of members");
        return;
    }
    // The fields work on the untyped address that self gives for the part, not on the Part
    // reference, so type must be the one registered for this part.
    void* owner = type.self(part);
    rejectUnlisted(type.fields, members, ctx);
    readGivenFields(type.fields, owner, members, ctx);
    checkFields(type.fields, owner, members, ctx);
}

Json writeField(const TypeInfo& type, const FieldInfo& field, const Part& part) {
    Json out;
    // The callback runs during view, which is what allows out to be captured by reference and
    // returned afterwards.
    field.view(type.owner(part),
               [&](const void* value) { out = writeValue(*field.type, &field, value); });
    return out;
}

// There is no owner and no FieldInfo for a static, so its type must be one that writeValue can
// handle without a field.
Json writeStaticField(const StaticFieldInfo& field) {
    return writeValue(*field.type, nullptr, field.address());
}

}  // namespace eng
