#include "engine/inspect/live_reload.hpp"

#include <algorithm>
#include <typeindex>

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/world.hpp"

namespace eng {

namespace {

// Adds the asset paths a value holds: an asset text, or those inside lists and records.
void assetsIn(const ValueType& type, const FieldInfo& field, const void* value,
              std::vector<std::string>& out) {
    if (type.kind == ValueKind::Text && field.asset) {
        const auto& path = *static_cast<const std::string*>(value);
        if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end())
            out.push_back(path);
    } else if (type.kind == ValueKind::List) {
        for (std::size_t i = 0, n = type.size(value); i < n; ++i)
            assetsIn(type.element(), field, type.at(const_cast<void*>(value), i), out);
    } else if (type.kind == ValueKind::Record) {
        for (const FieldInfo& f : type.fields().fields)
            f.view(value, [&](const void* v) { assetsIn(*f.type, f, v, out); });
    }
}

}  // namespace

LiveReload::LiveReload(World& world, SceneLoader& loader, std::vector<SceneListEntry> scenes,
                       Renderer* renderer)
    : world_(world), loader_(loader), scenes_(std::move(scenes)), renderer_(renderer) {}

void LiveReload::watchRunningScene() {
    scenesSeen_ = world_.scenesBuilt();
    int index = world_.scenes.activeIndex();
    sceneFile_ = index >= 0 && index < static_cast<int>(scenes_.size()) ? scenes_[index].file : "";
    assets_.clear();
    if (!sceneFile_.empty()) assets_.push_back(sceneFile_);
    world_.forEachObject([&](SceneObject& o) {
        for (const auto& owned : o.parts()) {
            const Part& part = *owned;
            const TypeInfo* type = registry().find(std::type_index(typeid(part)));
            if (!type) continue;
            for (const FieldInfo& f : type->fields.fields)
                f.view(type->owner(part), [&](const void* v) { assetsIn(*f.type, f, v, assets_); });
        }
    });
    files_.clear();
    std::vector<std::string> resolved;
    for (const std::string& asset : assets_) {
        std::string error;
        if (auto path = assets::resolve(asset, error)) {
            files_.push_back(path->lexically_normal());
            resolved.push_back(asset);
        }
    }
    assets_ = std::move(resolved);
    watcher_.watch(files_);
}

void LiveReload::poll() {
    if (world_.scenesBuilt() != scenesSeen_) watchRunningScene();
    for (const std::filesystem::path& changed : watcher_.changes()) {
        auto at = std::find(files_.begin(), files_.end(), changed);
        if (at == files_.end()) continue;
        const std::string& asset = assets_[at - files_.begin()];
        if (asset == sceneFile_) {
            reloadScene(asset);
            continue;
        }
        log::info("live reload: \"" + asset + "\" changed");
        if (renderer_) renderer_->forgetPicture(asset);
        world_.audio.replaceClip(asset);
    }
}

void LiveReload::reloadScene(const std::string& file) {
    loader_.forget(file);
    SceneTree aside;
    aside.beginBuild();
    std::vector<ContentFault> faults = loader_.build(aside, file);
    aside.endBuild(false);
    if (!faults.empty()) {
        fault_ = faultsText(faults);
        log::warning("live reload: the running scene stays; \"" + file + "\" has faults:\n" +
                     fault_);
        return;
    }
    fault_.clear();
    log::info("live reload: \"" + file + "\" changed; the scene starts again");
    world_.scenes.load(world_.scenes.activeIndex());
}

}  // namespace eng
