#pragma once
// The tools for the people who make scenes, around a played session: the
// inspector (--inspect; F12 opens and closes it in a window) and live reload
// (--watch). A build without them (the browser's) makes none, and the session
// runs as it would without. Closed and not watching, they do nothing in a
// frame: the session asks them nothing but about the F12 key.
#include <SDL_events.h>

#include <memory>
#include <vector>

#include "engine/content/scene_loader.hpp"

struct SDL_Window;

namespace eng {
class Inspector;
class Renderer;
class World;
}  // namespace eng

namespace app {

struct DevToolsSetup {
    bool inspect = false;  // open from the start
    bool watch = false;    // live reload
};

class DevTools {
  public:
    virtual ~DevTools() = default;

    // The tools for a session (none when there is nothing they could do: no
    // window, no inspector asked for and no watching, or a build without them).
    static std::unique_ptr<DevTools> open(const DevToolsSetup& setup, eng::World& world,
                                          eng::SceneLoader& loader,
                                          std::vector<eng::SceneListEntry> scenes,
                                          eng::Renderer* renderer);

    // In a window: sees each event before the game; true when the tools keep it.
    virtual bool takeEvent(const SDL_Event& event) = 0;
    // Before the world's frame: carries out changes on disk and takes the
    // pointer the inspector owns; false when the world stands still (paused).
    virtual bool beforeFrame(float seconds) = 0;
    // After the world's frame, before drawing: the inspector's windows.
    virtual void afterFrame() = 0;
    virtual void setOpen(bool open) = 0;
    // The inspector while open, else nullptr.
    virtual eng::Inspector* inspector() = 0;
};

}  // namespace app
