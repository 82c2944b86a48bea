#pragma once
// The registry of engine part kinds that scene files can attach to an object
// ("SpriteRenderer", "BoxCollider", "AudioSource"...), each with a reader for
// its members. Each engine subsystem registers its own kinds.
#include <functional>
#include <map>
#include <string>

#include "engine/content/field_codec.hpp"

namespace eng {

struct PartTypeInfo {
    std::string name;
    // Adds a default part of this kind to the object.
    std::function<Part&(SceneObject&)> add;
    // Reads the members given in the file into the part; unknown members are faults.
    std::function<void(Part&, const Json& members, FieldContext&)> read;
};

class PartTypes {
public:
    // reader(part, members, ctx) reads what it knows with readMember.
    template <class T>
    void add(const std::string& name, std::function<void(T&, const Json&, FieldContext&)> reader) {
        types_[name] = PartTypeInfo{
            name, [](SceneObject& o) -> Part& { return o.add<T>(); },
            [reader](Part& p, const Json& j, FieldContext& ctx) { reader(static_cast<T&>(p), j, ctx); }};
    }
    const PartTypeInfo* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, PartTypeInfo> types_;
};

PartTypes& partTypes();

// Reads members[name] into value when present (with the member's place pushed for messages).
template <class T>
void readMember(const Json& members, const char* name, FieldContext& ctx, T& value) {
    auto it = members.find(name);
    if (it == members.end()) return;
    ctx.push(std::string(".") + name);
    FieldCodec<T>::read(*it, ctx, value);
    ctx.pop();
}

// Faults every member of `members` not listed in `known`.
void rejectUnknownMembers(const Json& members, std::initializer_list<const char*> known, FieldContext& ctx);

// Registers every engine part kind (each subsystem's own function, below).
void registerEnginePartTypes();
void registerScenePartTypes();      // Camera, colliders, physics body, controls, sprite, image, text
void registerRenderPartTypes();     // particle emitter, material
void registerAudioPartTypes();      // audio source
void registerAnimationPartTypes();  // animation

}  // namespace eng
