#pragma once
// Everything a run of the game needs, wired together: SDL (a window, or
// headless with the dummy drivers and no device), the content folder, the
// engine's registries and the game's behaviours, the world with its settings
// store, scene list and audio output, the renderer (windowed or offscreen)
// and, in a window, the event pump and links.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/dev_tools.hpp"
#include "engine/content/content_file.hpp"
#include "engine/content/scene_loader.hpp"
#include "engine/platform/sdl_events.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/scene_pictures.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/settings_store.hpp"

namespace app {

struct SessionSetup {
    bool headless = false;
    int width = 1280, height = 720;    // logical picture size
    std::filesystem::path dataDir;     // empty: the settings store's default folder
    std::filesystem::path contentDir;  // empty: found (see findContentFolder)
    std::uint32_t seed = 1;
    // Build settings given for this run, in place of the file's (a JSON object).
    eng::Json buildSettings = eng::Json::object();
    // Headless too, every frame is drawn offscreen (so a frame's time holds its drawing).
    bool drawEveryFrame = false;
    DevToolsSetup tools{};  // the inspector and live reload
};

// The content folder: the first that holds a scene list of "content" beside
// the executable (an installed game), "content" in the working folder, and
// the one in the source tree.
std::filesystem::path findContentFolder();

// The folder of the fonts the game ships: the content folder's "fonts" (an
// installed game), else, for a run from the build tree, the build's copy of
// the packaged font; without either the texts are drawn in a system font.
std::filesystem::path findFontFolder(const std::filesystem::path& content);

class GameSession {
  public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Sets everything up; false with the reason when the run cannot go on.
    bool open(const SessionSetup& setup, std::string& error);

    eng::World& world() { return *world_; }
    eng::Renderer* renderer() { return renderer_.get(); }
    eng::SettingsStore& settings() { return *settings_; }
    // Writes an integer into the settings store and persists it, as a play script
    // sets up a case; the game's stored progress (Preferences) follows the store.
    void writeSetting(const std::string& key, int value);
    bool headless() const { return setup_.headless; }
    // In a window: the app is in the background, and the game waits.
    bool inBackground() const { return events_ && events_->inBackground(); }
    eng::Vec2 screenSize() const;

    // The build index of a scene given as an index or a name; -1 when none.
    int sceneIndex(const std::string& indexOrName) const;
    // Builds a scene now, before the first frame; false with the reason.
    bool startScene(int index, std::string& error);

    // One frame: World::frame(seconds) (unless the inspector holds the game
    // still), a slice of picture making where no threads do it, then the
    // picture is drawn (not while the app is in the background).
    void frame(float seconds);
    // Draws the picture: the scene, with the screen layer over it.
    void draw();
    // Whether the picture of the current frame is drawn.
    bool hasPicture() const { return drawn_; }
    // In a window: reads the events that arrived and feeds the world's input.
    void pumpEvents();
    // In a window: whether the player closed it (other events are dropped;
    // for runs that drive the input themselves).
    bool windowClosed();
    // The inspector and live reload, when this run has them.
    DevTools* tools() { return tools_.get(); }

  private:
    bool initSdl(std::string& error);

    SessionSetup setup_;
    bool sdlUp_ = false;
    eng::SceneLoader loader_;
    std::unique_ptr<eng::SettingsStore> settings_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<eng::ScenePictures> scenePictures_;
    std::unique_ptr<DevTools> tools_;
    std::unique_ptr<eng::SdlEvents> events_;
    bool drawn_ = false;
};

}  // namespace app
