#pragma once
// Live reload: the running scene's file and the files its parts name (pictures,
// sounds: every described field that holds an asset) are watched, and a change
// takes effect at the next frame. A changed scene file is built aside first:
// when it is sound the scene is loaded again and starts from its start hooks;
// when not, the running scene stays and the fault (file, line, column, what)
// is logged and kept for the inspector. A changed picture is made again from
// its file, a changed sound replaced. The files watched follow the scene loads.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/scene_loader.hpp"
#include "engine/platform/file_watcher.hpp"

namespace eng {

class Renderer;
class World;

class LiveReload {
  public:
    // renderer: where pictures are made (none headless without pictures).
    LiveReload(World& world, SceneLoader& loader, std::vector<SceneListEntry> scenes,
               Renderer* renderer);

    // Once a frame, before the world's: follows scene loads, carries out changes.
    void poll();
    // The last fault of a changed scene file ("" when it was sound).
    const std::string& fault() const { return fault_; }
    // The files watched now (asset paths inside the content folder).
    const std::vector<std::string>& watched() const { return assets_; }

  private:
    void watchRunningScene();
    void reloadScene(const std::string& file);

    World& world_;
    SceneLoader& loader_;
    std::vector<SceneListEntry> scenes_;
    Renderer* renderer_;
    FileWatcher watcher_;
    std::uint64_t scenesSeen_ = 0;
    std::string sceneFile_;
    std::vector<std::string> assets_;           // asset paths, the scene file first
    std::vector<std::filesystem::path> files_;  // the same, resolved
    std::string fault_;
};

}  // namespace eng
