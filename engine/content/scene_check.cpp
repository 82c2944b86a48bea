#include "engine/content/scene_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/scene_loader.hpp"
#include "engine/core/assets.hpp"
#include "engine/render/font_faces.hpp"
#include "engine/render/picture_source.hpp"
#include "engine/render/svg_survey.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

namespace {

// A function-local static is created on first use, so registering from another file's static
// initialiser works whatever order those run in.
std::vector<NameRequirement>& requirementList() {
    static std::vector<NameRequirement> list;
    return list;
}

struct TypeFieldCheck {
    std::string behaviour;
    FieldCheck check;
};

std::vector<TypeFieldCheck>& fieldCheckList() {
    static std::vector<TypeFieldCheck> list;
    return list;
}

// Faults of the field checks for each built behaviour of a checked type.
void checkFields(const std::vector<BuiltPart>& parts, const std::string& file,
                 std::vector<ContentFault>& faults) {
    for (const BuiltPart& built : parts) {
        // The list mixes plain parts and behaviours; the cast gives null for a plain part, which
        // has no field checks.
        const auto* behaviour = dynamic_cast<const Behaviour*>(built.part);
        if (!behaviour) continue;
        // Several checks may be registered for one type, and each of them runs. Fault places join
        // up: "/objects/2/behaviours/0/fields" + "/Levels/2/LevelTime".
        for (const TypeFieldCheck& c : fieldCheckList())
            if (c.behaviour == behaviour->kindName())
                for (FieldFault& f : c.check(*behaviour))
                    faults.push_back({file, built.place + f.place, f.message});
    }
}

bool carries(const SceneTree& tree, const std::string& behaviourType) {
    bool found = false;
    tree.forEachObject([&](SceneObject& o) {
        for (auto& p : o.parts())
            if (auto* b = dynamic_cast<Behaviour*>(p.get()); b && b->kindName() == behaviourType)
                found = true;
    });
    return found;
}

// Both filters must pass, and an empty one lets any scene through. The name is compared first,
// which saves walking the tree of a scene that is ruled out anyway.
bool applies(const NameRequirement& r, const std::string& sceneName, const SceneTree& tree) {
    if (!r.scene.empty() && r.scene != sceneName) return false;
    return r.behaviour.empty() || carries(tree, r.behaviour);
}

// Faults for each required name or tag that no object of the built scene has.
void checkRequirement(const NameRequirement& r, const SceneTree& tree, const std::string& file,
                      std::vector<ContentFault>& faults) {
    std::string neededBy = r.behaviour.empty() ? "" : " (looked up by " + r.behaviour + ")";
    // True when no object satisfies the predicate. The walk cannot be stopped early, so found
    // short-circuits the remaining tests.
    auto missing = [&](auto matches) {
        bool found = false;
        tree.forEachObject([&](SceneObject& o) { found = found || matches(o); });
        return !found;
    };
    // The place stays empty because an absent object has no position in the file.
    for (const std::string& name : r.names)
        if (missing([&](SceneObject& o) { return o.name == name; }))
            faults.push_back({file, "", "no object named \"" + name + "\"" + neededBy});
    for (const std::string& tag : r.tags)
        if (missing([&](SceneObject& o) { return o.tag == tag; }))
            faults.push_back({file, "", "no object tagged \"" + tag + "\"" + neededBy});
}

// Why an SVG picture cannot be drawn (undrawable, too large or too costly to
// rasterise, its cost given); empty when it can.
std::string svgFault(const std::string& asset, const std::filesystem::path& path) {
    if (!isSvgAsset(asset)) return "";
    std::optional<std::string> bytes = assets::readText(path);
    if (!bytes) return "cannot read \"" + path.string() + "\"";
    SvgSurvey survey = surveySvg(*bytes);
    return survey.drawable() ? "" : "picture \"" + asset + "\" " + survey.fault;
}

// Faults for each text label whose text is wider than its box at its font.
void checkTextFits(const std::vector<BuiltPart>& parts, const std::string& file, FontFaces& fonts,
                   std::vector<ContentFault>& faults) {
    constexpr int pixelsPerUnit = 100;  // the size the text is measured at
    for (const BuiltPart& built : parts) {
        const auto* label = dynamic_cast<const TextLabel*>(built.part);
        if (!label || label->maxWidth <= 0 || label->text.empty() || label->fontSize <= 0) continue;
        const int lineHeight = static_cast<int>(std::lround(label->fontSize * pixelsPerUnit));
        std::optional<int> width = fonts.widthOf(label->text, lineHeight, label->bold);
        if (!width) return;  // no font: nothing can be measured, nor drawn
        const float units = float(*width) / pixelsPerUnit;
        if (units <= label->maxWidth) continue;
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, "%.2f units wide at font size %.2f, its box %.2f",
                      units, label->fontSize, label->maxWidth);
        faults.push_back({file, built.place + "/text",
                          "text \"" + label->text + "\" on \"" + label->object().name +
                              "\" does not fit its box: " + numbers});
    }
}

// Faults for each asset file a built part names, through a field that holds
// one, that is not there, or is a picture that cannot be drawn.
void checkAssets(const std::vector<BuiltPart>& parts, const std::string& file,
                 std::vector<ContentFault>& faults) {
    for (const BuiltPart& built : parts) {
        for (const FieldInfo& field : built.type->fields.fields) {
            if (!field.asset) continue;
            std::string asset;
            // The value comes as an untyped pointer, so the cast holds only while asset is set on
            // std::string fields alone.
            field.view(built.type->owner(*built.part),
                       [&](const void* value) { asset = *static_cast<const std::string*>(value); });
            // An empty text names no file, so there is nothing to look for.
            if (asset.empty()) continue;
            std::string error;
            // Without a path neither branch below runs, and error keeps what resolve put there.
            auto path = assets::resolve(asset, error);
            if (path && !assets::exists(*path))
                error = "no file \"" + path->string() + "\"";
            else if (path)
                error = svgFault(asset, *path);
            if (!error.empty()) faults.push_back({file, built.place + "/" + field.name, error});
        }
    }
}

}  // namespace

void require(NameRequirement requirement) { requirementList().push_back(std::move(requirement)); }

void requireNames(std::string_view scene, std::vector<std::string> names) {
    require({std::string(scene), "", std::move(names), {}});
}

const std::vector<NameRequirement>& nameRequirements() { return requirementList(); }

void requireFields(std::string behaviour, FieldCheck check) {
    fieldCheckList().push_back({std::move(behaviour), std::move(check)});
}

std::vector<ContentFault> checkScenes(SceneLoader& loader,
                                      const std::vector<NameRequirement>& requirements) {
    std::vector<ContentFault> faults;
    std::vector<SceneListEntry> list = loader.readList(faults);
    FontFaces fonts;
    for (const SceneListEntry& scene : list) {
        SceneTree scratch;
        scratch.beginBuild();
        std::vector<BuiltPart> parts;
        std::vector<ContentFault> sceneFaults = loader.build(scratch, scene.file, &parts);
        if (sceneFaults.empty()) {
            const ParsedFile& parsed = *loader.parse(scene.file, sceneFaults);  // read by the build
            const std::string& file = parsed.content.path;
            checkAssets(parts, file, sceneFaults);
            checkFields(parts, file, sceneFaults);
            checkTextFits(parts, file, fonts, sceneFaults);
            for (const NameRequirement& r : requirements)
                if (applies(r, scene.name, scratch))
                    checkRequirement(r, scratch, file, sceneFaults);
            placeFaults(sceneFaults, file, parsed.content.text);
        }
        // Built objects sit among the roots until the build ends; look before dropping them.
        scratch.endBuild(false);
        faults.insert(faults.end(), sceneFaults.begin(), sceneFaults.end());
    }
    for (const NameRequirement& r : requirements)
        if (!r.scene.empty() &&
            std::none_of(list.begin(), list.end(), [&](auto& s) { return s.name == r.scene; }))
            faults.push_back({(assets::root() / SceneLoader::listFile).string(), "",
                              "no scene named \"" + r.scene + "\", which code needs"});
    return faults;
}

}  // namespace eng
