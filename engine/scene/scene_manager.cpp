#include "engine/scene/scene_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

int SceneManager::indexOf(std::string_view name) const {
    for (int i = 0; i < sceneCount(); ++i)
        if (list_[i].name == name) return i;
    return -1;
}

// Returns a reference, so an index out of range yields a static empty string that outlives the
// call. This is what activeName gives before the first load, while active_ is -1.
const std::string& SceneManager::nameOf(int index) const {
    static const std::string none;
    return index >= 0 && index < sceneCount() ? list_[index].name : none;
}

std::string SceneManager::activeName() const { return nameOf(active_); }

bool SceneManager::load(int index) {
    if (index < 0 || index >= sceneCount()) {
        log::error("no scene with build index " + std::to_string(index));
        return false;
    }
    pending_ = index;
    if (preparer_) preparer_->begin(assetsOf(list_[index]));
    return true;
}

bool SceneManager::load(std::string_view name) {
    int index = indexOf(name);
    if (index < 0) {
        log::error("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    return load(index);
}

bool SceneManager::prepareAhead(std::string_view name) {
    int index = indexOf(name);
    if (index < 0) {
        log::error("no scene named \"" + std::string(name) + "\" to prepare");
        return false;
    }
    if (preparer_) preparer_->ahead(assetsOf(list_[index]));
    return true;
}

namespace {
void finish(AsyncOperation& op, bool ok) {
    op.isDone = true;
    op.failed = !ok;
    if (ok) op.progress = 1;
}
}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (index < 0 || index >= sceneCount()) {
        log::error("no scene with build index " + std::to_string(index));
        finish(*op, false);
        return op;
    }
    // A newer load replaces one in progress; whoever waits on the older one is let go.
    if (async_) finish(*async_, false);
    async_ = op;
    asyncIndex_ = index;
    // Back to stage 0 even when a replaced load had got further, since the new scene has not been
    // prepared yet.
    asyncStage_ = 0;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(std::string_view name) {
    int index = indexOf(name);
    if (index >= 0) return loadAsync(index);
    log::error("no scene named \"" + std::string(name) + "\"");
    auto op = std::make_shared<AsyncOperation>();
    finish(*op, false);
    return op;
}

std::optional<std::vector<std::string>> SceneManager::prepare(const SceneEntry& entry,
                                                              std::string& why) {
    if (!entry.prepare) return std::vector<std::string>{};
    try {
        return entry.prepare();
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

std::vector<std::string> SceneManager::assetsOf(const SceneEntry& entry) {
    std::string why;  // the build reports it
    return prepare(entry, why).value_or(std::vector<std::string>{});
}

bool SceneManager::loadNow(int index) {
    if (index < 0 || index >= sceneCount()) {
        log::error("no scene with build index " + std::to_string(index));
        return false;
    }
    const SceneEntry& entry = list_[index];
    std::string error;
    tree_.beginBuild();
    bool ok = false;
    try {
        ok = entry.build(tree_, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    tree_.endBuild(ok);
    if (!ok) {
        log::error("scene \"" + entry.name + "\" refused: " + error);
        return false;
    }
    active_ = index;
    if (preparer_) preparer_->built(tree_);
    return true;
}

void SceneManager::applyPending() {
    // A background load reads its scene in one frame, then reports the
    // preparer's work up to 0.9, and switches in the frame after it got there.
    if (async_) {
        auto work = [&] {
            return 0.9f * (preparer_ ? std::clamp(preparer_->progress(), 0.f, 1.f) : 1.f);
        };
        if (asyncStage_ == 0) {
            const SceneEntry& entry = list_[asyncIndex_];
            std::string why;
            if (std::optional<std::vector<std::string>> assets = prepare(entry, why)) {
                if (preparer_) preparer_->begin(*assets);
                asyncStage_ = 1;
                async_->progress = work();
            } else {
                log::error("scene \"" + entry.name + "\" refused: " + why);
                finish(*async_, false);
                async_.reset();
            }
        } else if (async_->progress < 0.9f) {
            async_->progress = work();
        } else {
            auto op = std::move(async_);
            async_.reset();
            pending_ = -1;
            finish(*op, loadNow(asyncIndex_));
            return;
        }
    }
    if (pending_ < 0) return;
    int index = pending_;
    pending_ = -1;
    loadNow(index);
}

}  // namespace eng
