#pragma once
// The scene list by build index, and loading. A load by index or name takes
// effect at the start of the next frame: the old scene's objects go (those
// kept across loads stay), the new one is built and its hooks run. A scene
// that fails to build is refused with a log line; the old one stays.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/async_operation.hpp"

namespace eng {

class SceneTree;

struct SceneEntry {
    std::string name;
    // Builds the scene's objects into the tree (no hooks run while it does);
    // returns false with a message when the scene cannot be built.
    std::function<bool(SceneTree&, std::string& error)> build;
    // Optional: reads what build needs ahead of time and gives the asset paths
    // the scene names (its pictures, its sounds), for work that can start
    // before it is built. Asynchronous loads call it while reporting progress.
    // It may throw to refuse the scene.
    std::function<std::vector<std::string>()> prepare = {};
};

// Work a load starts ahead of the switch, from the assets the scene's file
// names, such as reading the new scene's pictures in the background.
class ScenePreparer {
  public:
    virtual ~ScenePreparer() = default;
    // A load of a scene naming these assets was requested.
    virtual void begin(const std::vector<std::string>& assets) = 0;
    // A scene naming these assets is likely to be loaded soon: the same work,
    // started early; what progress() reports is left as it is.
    virtual void ahead(const std::vector<std::string>& assets) = 0;
    // The scene was built and switched to (its creation hooks have run): the
    // work that needs it as built, started before the rest of its first frame.
    virtual void built(const SceneTree& tree) = 0;
    // How far the work begun last is, from 0 to 1.
    virtual float progress() const = 0;
};

class SceneManager {
  public:
    explicit SceneManager(SceneTree& tree) : tree_(tree) {}

    void setList(std::vector<SceneEntry> list) { list_ = std::move(list); }
    int sceneCount() const { return static_cast<int>(list_.size()); }
    // Build index of a scene name, or -1.
    int indexOf(std::string_view name) const;
    const std::string& nameOf(int index) const;

    // Requests a load for the next frame; false (and a log line) for an unknown scene.
    bool load(int index);
    bool load(std::string_view name);
    // Loads in the background: progress goes up to 0.9 while the scene is
    // prepared (its file read, then the preparer's work), then 1 when it is
    // built and switched. A refused scene ends the
    // operation as failed (isDone, progress left where it was).
    std::shared_ptr<AsyncOperation> loadAsync(int index);
    std::shared_ptr<AsyncOperation> loadAsync(std::string_view name);

    int activeIndex() const { return active_; }
    std::string activeName() const;
    bool loadPending() const { return pending_ >= 0; }

    // Starts the preparer's work for a scene the player is likely to go to
    // next (the one a splash leads to), so that when it is loaded its first
    // frame finds that work done. Nothing is loaded. False (and a log line)
    // for an unknown scene.
    bool prepareAhead(std::string_view name);

    // Told of every load requested; an asynchronous load switches once its work is done.
    void setPreparer(ScenePreparer* preparer) { preparer_ = preparer; }

    // Frame step 1: carries out a pending load (see World::frame).
    void applyPending();
    // Builds a scene now (start-up, tests); false when it failed.
    bool loadNow(int index);

  private:
    // Runs the entry's prepare step: the assets its scene names; nullopt, with
    // why, when it throws.
    static std::optional<std::vector<std::string>> prepare(const SceneEntry& entry,
                                                           std::string& why);
    // The same for the preparer's work alone: nothing when it throws, which
    // the build then reports.
    static std::vector<std::string> assetsOf(const SceneEntry& entry);

    SceneTree& tree_;
    ScenePreparer* preparer_ = nullptr;
    std::vector<SceneEntry> list_;
    int active_ = -1;
    int pending_ = -1;
    std::shared_ptr<AsyncOperation> async_;
    int asyncIndex_ = -1;
    int asyncStage_ = 0;
};

}  // namespace eng
