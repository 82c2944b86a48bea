#include "app/target_resolver.hpp"

#include <cmath>

#include "app/member_reader.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/content/object_path.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/controls.hpp"

namespace app {

using eng::SceneObject;

namespace {

// Every object in scene order, active ones (in the hierarchy) first.
std::vector<SceneObject*> activeFirst(const eng::World& world) {
    // Order is kept within both groups: with A inactive and B and C active, scene order A, B, C
    // becomes B, C, A. An object under an inactive parent counts as inactive.
    std::vector<SceneObject*> active, inactive;
    world.forEachObject(
        [&](SceneObject& o) { (o.activeInHierarchy() ? active : inactive).push_back(&o); });
    active.insert(active.end(), inactive.begin(), inactive.end());
    return active;
}

// Parts that are not behaviours fail the cast and are passed over; the class name must match
// exactly.
bool carries(const SceneObject& o, std::string_view className) {
    for (auto& p : o.parts())
        if (auto* b = dynamic_cast<eng::Behaviour*>(p.get()); b && b->kindName() == className)
            return true;
    return false;
}

// Numbers are compared by value across int and float, within 1e-4, so int 2 matches float 2.0.
// Anything else must have the same type and value.
bool sameArg(const eng::CallArg& bound, const eng::CallArg& wanted) {
    auto asNumber = [](const eng::CallArg& a) -> std::optional<double> {
        if (auto* i = std::get_if<int>(&a)) return *i;
        if (auto* f = std::get_if<float>(&a)) return *f;
        return std::nullopt;
    };
    auto x = asNumber(bound), y = asNumber(wanted);
    if (x && y) return std::abs(*x - *y) < 1e-4;
    return bound == wanted;
}

// @Class.Method(ARG): the first active control with a click bound to it.
SceneObject* boundControl(const eng::World& world, const Target& t) {
    SceneObject* found = nullptr;
    world.forEachObject([&](SceneObject& o) {
        // The walk goes on after a match, so this test is what keeps the first control from being
        // replaced by a later one.
        if (found || !o.activeInHierarchy()) return;
        for (eng::Button* button : o.getAll<eng::Button>())
            for (const eng::Binding& b : button->onClick) {
                SceneObject* target = b.target.get();
                if (b.action != eng::Binding::Action::Call || b.method != t.member || !target)
                    continue;
                // A binding that names no behaviour fits when its target object carries the class;
                // one that names a behaviour must name this class.
                bool classFits = b.behaviour.empty() ? carries(*target, t.className)
                                                     : b.behaviour == t.className;
                // A target written without an argument accepts a binding with any argument.
                if (classFits && (!t.arg || sameArg(b.arg, *t.arg))) found = &o;
            }
    });
    return found;
}

// $Class.field...: the object the member (or the step into it) refers to.
SceneObject* fieldReference(const eng::World& world, const Target& t, std::string& error) {
    std::optional<eng::Json> value = readMember(world, t.field, error);
    if (!value) return nullptr;
    // A reference is read as a string holding the object's path from a root. Null gets its own
    // message, to tell an unset reference from a member of another kind.
    if (!value->is_string()) {
        error = t.text + (value->is_null() ? " refers to nothing" : " is not a reference");
        return nullptr;
    }
    std::vector<SceneObject*> roots;
    for (auto& r : world.roots()) roots.push_back(r.get());
    SceneObject* o = eng::findByPath(roots, value->get<std::string>());
    // The member still holds a path, but no object answers to it now.
    if (!o) error = t.text + " refers to \"" + value->get<std::string>() + "\", which is gone";
    return o;
}

// A path of names: from a root, or else from any object with the first name.
SceneObject* pathTarget(const eng::World& world, const std::string& path) {
    std::size_t slash = path.find('/');
    // For "Menu/Play" this is "Menu"; without a slash it is the whole path.
    std::string first = path.substr(0, slash);
    if (slash != std::string::npos) {
        std::vector<SceneObject*> roots;
        for (auto& r : world.roots()) roots.push_back(r.get());
        // A full path from a root wins over the looser search below, which may start at any depth.
        if (SceneObject* o = eng::findByPath(roots, path)) return o;
    }
    for (SceneObject* o : activeFirst(world)) {
        if (o->name != first) continue;
        if (slash == std::string::npos) return o;
        // An object with the right first name but nothing matching below it does not end the
        // search; the next one of that name is tried.
        if (SceneObject* below = eng::findBelow(*o, path.substr(slash + 1))) return below;
    }
    return nullptr;
}

}  // namespace

// Matches as carries() does but hands back the behaviour itself, which its object still owns.
eng::Behaviour* firstBehaviour(const eng::World& world, std::string_view className) {
    for (SceneObject* o : activeFirst(world))
        for (auto& p : o->parts())
            if (auto* b = dynamic_cast<eng::Behaviour*>(p.get()); b && b->kindName() == className)
                return b;
    return nullptr;
}

SceneObject* resolveTarget(const eng::World& world, const Target& t, std::string& error) {
    SceneObject* head = nullptr;
    switch (t.head) {
        case Target::Head::Path:
            // Returned at once, because pathTarget has used up the whole of t.path. For the other
            // heads t.path is what lies below the head.
            if (SceneObject* o = pathTarget(world, t.path)) return o;
            error = "no object \"" + t.text + "\"";
            return nullptr;
        case Target::Head::Control:
            head = boundControl(world, t);
            if (!head) error = "no active control is bound to " + t.text;
            break;
        case Target::Head::Carrier:
            for (SceneObject* o : activeFirst(world))
                if (!head && carries(*o, t.className)) head = o;
            if (!head) error = "no object carries a " + t.className;
            break;
        case Target::Head::Field:
            head = fieldReference(world, t, error);
            break;
    }
    // A null head leaves with the error its case has set; with an empty path the head is itself
    // the target.
    if (!head || t.path.empty()) return head;
    SceneObject* below = eng::findBelow(*head, t.path);
    if (!below) error = "no object \"" + t.text + "\"";
    return below;
}

std::optional<eng::Vec2> screenPoint(const eng::World& world, eng::Vec3 point, eng::Vec2 screenSize,
                                     std::string& error) {
    eng::Camera* camera = world.mainCamera();
    if (!camera) {
        error = "no main camera to aim through";
        return std::nullopt;
    }
    eng::Vec3 s = camera->worldToScreen(point, screenSize);
    // The depth is dropped, and the point is not checked against screenSize here.
    return eng::Vec2(s.x, s.y);
}

eng::Vec3 aimPoint(const SceneObject& o) {
    eng::Vec3 centre = o.position();
    if (auto* collider = o.get<eng::Collider>()) {
        centre = collider->worldCenter();
    } else if (o.get<eng::Button>() || o.get<eng::Slider>()) {
        centre = o.position();  // a control's area is centred on its object
    } else if (auto* sprite = o.get<eng::Sprite>()) {
        eng::Vec2 offset = (eng::Vec2(0.5f) - sprite->pivot) * sprite->size;
        centre = eng::Vec3(o.localToWorld() * eng::Vec4(offset.x, offset.y, 0, 1));
    }
    return centre;
}

std::optional<eng::Vec2> touchPoint(const eng::World& world, const SceneObject& o,
                                    eng::Vec2 screenSize, std::string& error) {
    return screenPoint(world, aimPoint(o), screenSize, error);
}

}  // namespace app
