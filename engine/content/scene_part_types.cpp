// Scene-file readers of the part kinds of the scene core: camera, colliders,
// physics body, controls, sprites, images and text labels.
#include <limits>

#include "engine/content/assets.hpp"
#include "engine/content/part_types.hpp"
#include "engine/content/registry.hpp"
#include "engine/input/controls.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/camera.hpp"

namespace eng {

namespace {

// Like the readers below, it refuses unknown members first and then overwrites just the fields the
// file gives, so absent ones keep the part's defaults.
void readCamera(Camera& c, const Json& j, FieldContext& ctx) {
    rejectUnknownMembers(j, {"orthographicSize", "background"}, ctx);
    readMember(j, "orthographicSize", ctx, c.orthographicSize);
    readMember(j, "background", ctx, c.background);
    // Tests the final value, and pushes the member's step so the fault points at it rather than at
    // the whole part.
    if (c.orthographicSize <= 0) {
        ctx.push(".orthographicSize");
        ctx.fail("must be above 0");
        ctx.pop();
    }
}

void readBoxCollider(BoxCollider& c, const Json& j, FieldContext& ctx) {
    rejectUnknownMembers(j, {"isTrigger", "center", "size"}, ctx);
    readMember(j, "isTrigger", ctx, c.isTrigger);
    readMember(j, "center", ctx, c.center);
    readMember(j, "size", ctx, c.size);
}

// The 2D colliders call their shift "offset" where the 3D box has "center"; each name is refused
// as unknown on the other.
void readBoxCollider2D(BoxCollider2D& c, const Json& j, FieldContext& ctx) {
    rejectUnknownMembers(j, {"isTrigger", "offset", "size"}, ctx);
    readMember(j, "isTrigger", ctx, c.isTrigger);
    readMember(j, "offset", ctx, c.offset);
    readMember(j, "size", ctx, c.size);
}

void readCircleCollider2D(CircleCollider2D& c, const Json& j, FieldContext& ctx) {
    rejectUnknownMembers(j, {"isTrigger", "offset", "radius"}, ctx);
    readMember(j, "isTrigger", ctx, c.isTrigger);
    readMember(j, "offset", ctx, c.offset);
    readMember(j, "radius", ctx, c.radius);
}

void readPhysicsBody(PhysicsBody& b, const Json& j, FieldContext& ctx) {
    rejectUnknownMembers(j, {"isKinematic"}, ctx);
    readMember(j, "isKinematic", ctx, b.isKinematic);
}

// --- Button bindings ------------------------------------------------------------

// The argument of a binding: an integer, a number or a text.
bool readArg(const Json& j, FieldContext& ctx, CallArg& arg) {
    // Integers must be tested before numbers in general, since is_number is true for them too: 5
    // becomes an int, 5.0 a float.
    if (j.is_number_integer()) {
        constexpr int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
        // Non-negative literals are held as unsigned, so they are compared as such; read as long
        // long, 18446744073709551615 would turn into -1 and pass. 2147483648 is one above the int
        // maximum and is refused, while -2147483648 still fits.
        bool outside = j.is_number_unsigned() ? j.get<unsigned long long>() > static_cast<unsigned>(high)
                                              : j.get<long long>() < low || j.get<long long>() > high;
        if (outside) {
            ctx.fail("integer argument out of range");
            return false;
        }
        arg = j.get<int>();
    } else if (j.is_number()) {
        arg = j.get<float>();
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
    // The monostate alternative stands for a binding without an argument, so leaving one out is a
    // mismatch for the other three kinds.
    switch (want) {
        case ArgKind::None: return std::holds_alternative<std::monostate>(arg) ? "" : "takes no argument";
        case ArgKind::Int: return std::holds_alternative<int>(arg) ? "" : "takes an integer argument";
        // A whole number written without a decimal point arrives as an int, so 3 must suit a float
        // parameter too.
        case ArgKind::Float:
            return std::holds_alternative<int>(arg) || std::holds_alternative<float>(arg) ? ""
                                                                                           : "takes a number argument";
        case ArgKind::Text: return std::holds_alternative<std::string>(arg) ? "" : "takes a text argument";
    }
    return "";
}

// Checks that the target carries a behaviour (of the named type, when given)
// with the method, taking the argument given.
void checkCallTarget(const SceneObject& target, const std::string& targetPath, const Binding& b, FieldContext& ctx) {
    // These record how far the best candidate got, for choosing the message after the loop;
    // mismatch keeps the first one found.
    std::string mismatch;
    bool typeFound = false, methodFound = false;
    for (auto& p : target.parts()) {
        auto* behaviour = dynamic_cast<Behaviour*>(p.get());
        // typeid of the dereferenced pointer gives the object's actual class, not Behaviour. One
        // with no registry entry is passed over.
        const TypeInfo* type = behaviour ? registry().find(std::type_index(typeid(*behaviour))) : nullptr;
        if (!type || (!b.behaviour.empty() && type->name != b.behaviour)) continue;
        typeFound = true;
        const MethodInfo* m = type->method(b.method);
        if (!m) continue;
        methodFound = true;
        std::string why = argMismatch(m->arg, b.arg);
        // One behaviour that fits is enough, even when others on the object lack the method or
        // take a different argument.
        if (why.empty()) return;
        if (mismatch.empty()) mismatch = type->name + "." + b.method + " " + why;
    }
    // Goes from the broadest cause to the narrowest. An unknown type also leaves typeFound false,
    // so it has to be tested first, or a misspelt type would be reported as missing from the
    // object. In the last branch a method was found but did not fit, so mismatch is not empty.
    if (!b.behaviour.empty() && !registry().find(b.behaviour))
        ctx.fail("unknown behaviour type \"" + b.behaviour + "\"");
    else if (!typeFound && !b.behaviour.empty())
        ctx.fail("object \"" + targetPath + "\" has no behaviour " + b.behaviour);
    else if (!methodFound)
        ctx.fail(b.behaviour.empty() ? "no behaviour of \"" + targetPath + "\" has a method \"" + b.method + "\""
                                     : b.behaviour + " has no method \"" + b.method + "\"");
    else
        ctx.fail(mismatch);
}

// {"target": path, "behaviour": T, "method": M, "arg": A} or {"action": "show"|"hide", "target": path}.
void readBinding(const Json& j, FieldContext& ctx, Binding& b) {
    if (!j.is_object()) {
        ctx.fail("expected a binding object");
        return;
    }
    // The preset makes "action" optional: a binding with just a target and a method is a call.
    std::string action = "call", target;
    readMember(j, "action", ctx, action);
    readMember(j, "target", ctx, target);
    if (action == "show" || action == "hide") {
        // Show and hide take nothing but a target, so a stray "method" is reported instead of
        // being ignored.
        rejectUnknownMembers(j, {"action", "target"}, ctx);
        b.action = action == "show" ? Binding::Action::Show : Binding::Action::Hide;
    } else if (action == "call") {
        rejectUnknownMembers(j, {"action", "target", "behaviour", "method", "arg"}, ctx);
        readMember(j, "behaviour", ctx, b.behaviour);
        readMember(j, "method", ctx, b.method);
        // Does not return, so a bad target is reported in the same run; the empty method is
        // skipped by the last test below.
        if (b.method.empty()) ctx.fail("a call binding needs a \"method\"");
        if (auto arg = j.find("arg"); arg != j.end()) {
            ctx.push(".arg");
            bool ok = readArg(*arg, ctx, b.arg);
            ctx.pop();
            // Stops here so that an argument already reported is not also held against the
            // method's parameter.
            if (!ok) return;
        }
    } else {
        ctx.push(".action");
        ctx.fail("unknown action \"" + action + "\" (call, show or hide)");
        ctx.pop();
        return;
    }
    // Tested apart from the lookup, so a forgotten target gets its own message and not one about
    // an empty path.
    if (!j.contains("target")) {
        ctx.fail("a binding needs a \"target\"");
        return;
    }
    ctx.push(".target");
    // Works for objects anywhere in the file because part members are read after the objects have
    // been created.
    SceneObject* o = ctx.resolveObject(target);
    if (!o) ctx.fail("no object at path \"" + target + "\"");
    // Pops before the early return, to keep the stack balanced on both ways out.
    ctx.pop();
    if (!o) return;
    b.target = o;
    if (b.action == Binding::Action::Call && !b.method.empty()) checkCallTarget(*o, target, b, ctx);
}

void readButton(Button& button, const Json& j, FieldContext& ctx) {
    rejectUnknownMembers(j, {"interactable", "hitSize", "lockedSprite", "lockedSize", "lockedOffset", "onClick"}, ctx);
    readMember(j, "interactable", ctx, button.interactable);
    readMember(j, "hitSize", ctx, button.hitSize);
    readMember(j, "lockedSprite", ctx, button.lockedSprite);
    readMember(j, "lockedSize", ctx, button.lockedSize);
    readMember(j, "lockedOffset", ctx, button.lockedOffset);
    auto it = j.find("onClick");
    if (it == j.end()) return;
    ctx.push(".onClick");
    if (!it->is_array()) ctx.fail("expected an array of bindings");
    // The array test is repeated so that any other value skips the loop yet still reaches the last
    // pop. A text has size 1, and indexing it would throw.
    for (std::size_t i = 0; it->is_array() && i < it->size(); ++i) {
        ctx.push("[" + std::to_string(i) + "]");
        Binding b;
        readBinding((*it)[i], ctx, b);
        // Added even when reading it failed; the fault already recorded has the whole file
        // refused.
        button.onClick.push_back(std::move(b));
        ctx.pop();
    }
    ctx.pop();
}

void readSlider(Slider& s, const Json& j, FieldContext& ctx) {
    rejectUnknownMembers(j, {"minValue", "maxValue", "value", "size"}, ctx);
    readMember(j, "minValue", ctx, s.minValue);
    readMember(j, "maxValue", ctx, s.maxValue);
    readMember(j, "value", ctx, s.value);
    readMember(j, "size", ctx, s.size);
    // Comes after both limits are read, so setValue works with the range from the file whatever
    // order its members are written in.
    s.setValue(s.value);
}

void readSprite(SpriteRenderer& s, const Json& j, FieldContext& ctx) {
    rejectUnknownMembers(j, {"sprite", "color", "sortingOrder", "size", "pivot", "flipX"}, ctx);
    assets::readAssetMember(j, "sprite", ctx, s.sprite);
    readMember(j, "color", ctx, s.color);
    readMember(j, "sortingOrder", ctx, s.sortingOrder);
    readMember(j, "size", ctx, s.size);
    readMember(j, "pivot", ctx, s.pivot);
    readMember(j, "flipX", ctx, s.flipX);
}

void readTextLabel(TextLabel& t, const Json& j, FieldContext& ctx) {
    rejectUnknownMembers(j, {"text", "color", "fontSize", "align", "bold", "sortingOrder"}, ctx);
    readMember(j, "text", ctx, t.text);
    readMember(j, "color", ctx, t.color);
    readMember(j, "fontSize", ctx, t.fontSize);
    readMember(j, "bold", ctx, t.bold);
    readMember(j, "sortingOrder", ctx, t.sortingOrder);
    // Stays empty when the member is absent, and the label then keeps its own alignment; any other
    // unlisted word, such as "centre", is a fault.
    std::string align;
    readMember(j, "align", ctx, align);
    if (align == "left") t.align = TextLabel::Align::Left;
    else if (align == "right") t.align = TextLabel::Align::Right;
    else if (align == "center") t.align = TextLabel::Align::Center;
    else if (!align.empty()) {
        ctx.push(".align");
        ctx.fail("expected \"left\", \"center\" or \"right\"");
        ctx.pop();
    }
}

}  // namespace

// Ties each kind's name to the function that reads its members; a new kind needs both a reader and
// a line here.
void registerScenePartTypes() {
    PartTypes& types = partTypes();
    types.add<Camera>("Camera", readCamera);
    types.add<BoxCollider>("BoxCollider", readBoxCollider);
    types.add<BoxCollider2D>("BoxCollider2D", readBoxCollider2D);
    types.add<CircleCollider2D>("CircleCollider2D", readCircleCollider2D);
    types.add<PhysicsBody>("PhysicsBody", readPhysicsBody);
    types.add<Button>("Button", readButton);
    types.add<Slider>("Slider", readSlider);
    types.add<SpriteRenderer>("SpriteRenderer", readSprite);
    // Image converts to SpriteRenderer&, so the two kinds share a reader, and a member added to
    // readSprite is accepted for both.
    types.add<Image>("Image", [](Image& i, const Json& j, FieldContext& ctx) { readSprite(i, j, ctx); });
    types.add<TextLabel>("TextLabel", readTextLabel);
}

}  // namespace eng
