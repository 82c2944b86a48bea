#include "app/game_session.hpp"

#include <charconv>

#include "engine/content/assets.hpp"
#include "engine/content/build_settings.hpp"
#include "engine/content/part_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/register_game.hpp"

namespace app {

namespace fs = std::filesystem;

fs::path findContentFolder() {
    std::error_code ec;
    if (fs::is_regular_file(fs::path("content") / eng::SceneLoader::listFile, ec)) return "content";
    return fs::path(LM_SOURCE_DIR) / "content";
}

GameSession::GameSession() = default;

GameSession::~GameSession() {
    // The world's parts may hold renderer or audio resources: drop them first.
    renderer_.reset();
    world_.reset();
    settings_.reset();
    if (sdlUp_) SDL_Quit();
}

bool GameSession::initSdl(std::string& error) {
    if (setup_.headless) {
        // No window and no audio device, whatever the environment says.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlUp_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        eng::log::warning(std::string("no audio: ") + SDL_GetError());
    return true;
}

bool GameSession::open(const SessionSetup& setup, std::string& error) {
    setup_ = setup;
    if (!initSdl(error)) return false;
    eng::assets::setRoot(setup.contentDir.empty() ? findContentFolder() : setup.contentDir);
    eng::registerEnginePartTypes();
    game::registerGame();
    eng::random::seed(setup.seed);

    std::vector<eng::ContentFault> faults;
    std::optional<eng::BuildSettings> build = eng::readBuildSettings(faults);
    if (!build) {
        error = "the build settings are unusable:\n" + eng::faultsText(faults);
        return false;
    }
    world_ = std::make_unique<eng::World>();
    std::filesystem::path dataDir = setup.dataDir.empty() ? eng::SettingsStore::defaultFolder(
                                                                build->organisation.c_str(), build->applicationName.c_str())
                                                          : setup.dataDir;
    settings_ = eng::SettingsStore::open(dataDir / eng::SettingsStore::fileName);
    world_->settings = settings_.get();
    if (!setup.headless)
        world_->platform.linkOpener = [](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) eng::log::warning("cannot open link " + url + ": " + SDL_GetError());
        };

    std::vector<eng::SceneListEntry> list = loader_.readList(faults);
    if (!faults.empty()) {
        error = "the scene list is unusable:\n" + eng::faultsText(faults);
        return false;
    }
    world_->scenes.setList(loader_.sceneEntries(list));

    renderer_ = setup.headless ? eng::Renderer::createOffscreen(setup.width, setup.height)
                               : eng::Renderer::createWindowed("Little Mason", setup.width, setup.height);
    if (!renderer_) {
        if (!setup.headless) {
            error = "cannot open a window";
            return false;
        }
        eng::log::warning("no offscreen picture: screenshots cannot be taken");
    }
    world_->input.setScreenSize(screenSize());
    return true;
}

eng::Vec2 GameSession::screenSize() const {
    return renderer_ ? renderer_->logicalSize() : eng::Vec2(setup_.width, setup_.height);
}

int GameSession::sceneIndex(const std::string& indexOrName) const {
    int index = -1;
    auto [end, ec] = std::from_chars(indexOrName.data(), indexOrName.data() + indexOrName.size(), index);
    if (ec == std::errc() && end == indexOrName.data() + indexOrName.size())
        return index >= 0 && index < world_->scenes.sceneCount() ? index : -1;
    return world_->scenes.indexOf(indexOrName);
}

bool GameSession::startScene(int index, std::string& error) {
    if (world_->scenes.loadNow(index)) return true;
    error = "scene " + std::to_string(index) + " (\"" + world_->scenes.nameOf(index) + "\") cannot be loaded";
    return false;
}

void GameSession::frame(float seconds) {
    world_->frame(seconds);
    if (renderer_) {
        renderer_->draw(*world_);
        drawn_ = true;
    }
}

bool GameSession::pumpEvents(bool feedInput) {
    eng::Input& input = world_->input;
    eng::Vec2 pointer = input.pointerPosition();
    bool down = input.pointerDown(), back = input.backKeyHeld();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (!feedInput || !renderer_) continue;
        switch (e.type) {
            case SDL_MOUSEMOTION: pointer = renderer_->toLogical({e.motion.x, e.motion.y}); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                pointer = renderer_->toLogical({e.button.x, e.button.y});
                down = e.type == SDL_MOUSEBUTTONDOWN;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
                    back = e.type == SDL_KEYDOWN;
                break;
            default: break;
        }
    }
    if (feedInput) {
        input.setPointer(pointer, down);
        input.setBackKey(back);
    }
    return true;
}

}  // namespace app
