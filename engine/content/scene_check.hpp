#pragma once
// Checks every scene of the scene list without running the game: each file is
// built into a scratch scene tree (syntax, kinds, field values, references, control
// bindings), the asset files its fields name must exist (pictures of sprites,
// images and particles, clips of audio sources), every text with a box
// (maxWidth) must fit it at its font, and it is tested against the names and
// tags that code looks up. The game registers those at start, e.g.
//
//     eng::requireNames("MainMenu", {"ExitDialog"});
//     eng::require({.behaviour = "DoorController", .names = {"Door", "Handle"}, .tags = {"door"}});
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_file.hpp"

namespace eng {

class Behaviour;
class SceneLoader;

// Objects (active or not) that must exist, by name or by tag, in the named scene,
// or in every scene that carries a behaviour of the given type.
struct NameRequirement {
    std::string scene;      // a scene's name; empty: any scene
    std::string behaviour;  // only scenes carrying a behaviour of this type; empty: any
    std::vector<std::string> names;
    std::vector<std::string> tags;
};

void require(NameRequirement requirement);
// Shorthand: these object names must exist in the named scene.
void requireNames(std::string_view scene, std::vector<std::string> names);
// Every requirement registered so far.
const std::vector<NameRequirement>& nameRequirements();

// A check of the field values of one behaviour type that loading alone cannot
// make (a value that reads well but that the behaviour cannot work with).
// It gives each fault as (place, message), the place a JSON pointer below the
// behaviour's entry ("/Levels/2/LevelTime").
struct FieldFault {
    std::string place;
    std::string message;
};
using FieldCheck = std::function<std::vector<FieldFault>(const Behaviour&)>;
// Runs check on every behaviour of that type that a checked scene builds.
void requireFields(std::string behaviour, FieldCheck check);

// Every fault of the scene list and of its scenes, checked against the given
// requirements; empty when all is sound.
std::vector<ContentFault> checkScenes(SceneLoader& loader,
                                      const std::vector<NameRequirement>& requirements);

}  // namespace eng
