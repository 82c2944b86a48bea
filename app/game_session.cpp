#include "app/game_session.hpp"

#include <charconv>
#include <chrono>

#include "app/stop_signals.hpp"
#include "engine/content/build_settings.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/sdl_links.hpp"
#include "engine/render/picture_disk_cache.hpp"
#include "engine/runtime/engine_part_types.hpp"
#include "game/flow/preferences_binding.hpp"
#include "game/register_game.hpp"

#ifdef __EMSCRIPTEN__
#include "app/web/browser_storage.hpp"
#include "app/web/page_bridge.hpp"
#endif

namespace app {

namespace fs = std::filesystem;

namespace {
// Where no threads make the pictures, each frame makes them for this long: half
// a frame at 60 frames a second, the rest left to the world and the drawing.
constexpr auto pictureSlice = std::chrono::milliseconds(8);
}  // namespace

// The error_code overload makes a folder that cannot be examined count as one without a list,
// rather than throw. The source-tree folder is the last resort and is returned unchecked.
fs::path findContentFolder() {
    auto holdsScenes = [](const fs::path& folder) {
        std::error_code ec;
        return fs::is_regular_file(folder / eng::SceneLoader::listFile, ec);
    };
    // SDL_GetBasePath may return null, and its string belongs to the caller, so it is copied into
    // a path before SDL_free.
    if (char* base = SDL_GetBasePath()) {
        fs::path installed = fs::path(base) / "content";
        SDL_free(base);
        if (holdsScenes(installed)) return installed;
    }
    if (holdsScenes("content")) return "content";
    return fs::path(LM_SOURCE_DIR) / "content";
}

fs::path findFontFolder(const fs::path& content) {
    std::error_code ec;
    fs::path shipped = content / "fonts";
    if (fs::is_directory(shipped, ec)) return shipped;
#ifdef LM_BUILD_FONT_DIR
    if (fs::is_directory(LM_BUILD_FONT_DIR, ec)) return LM_BUILD_FONT_DIR;
#endif
    return shipped;
}

GameSession::GameSession() = default;

GameSession::~GameSession() {
#ifdef __EMSCRIPTEN__
    web::attachPage(nullptr);
#endif
    // The event filter points at the world; the world's parts may hold
    // renderer resources: drop them first.
    events_.reset();
    tools_.reset();
    if (world_) world_->clearAll();
    if (world_) world_->scenes.setPreparer(nullptr);
    scenePictures_.reset();
    renderer_.reset();
    world_.reset();
    if (settings_) game::useSettingsStore(nullptr, nullptr);
    settings_.reset();
    if (sdlUp_) SDL_Quit();
}

bool GameSession::initSdl(std::string& error) {
    if (setup_.headless) {
        // No window and no audio device, whatever the environment says.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // No events are read: SIGTERM and SIGINT stop the run at the next frame instead.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        catchStopSignals();
    } else {
        eng::SdlEvents::setHints();
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlUp_ = true;
    return true;
}

bool GameSession::open(const SessionSetup& setup, std::string& error) {
    setup_ = setup;
    if (!initSdl(error)) return false;
    eng::assets::setRoot(setup.contentDir.empty() ? findContentFolder() : setup.contentDir);
    eng::assets::setFontFolder(findFontFolder(eng::assets::root()));
    eng::registerEnginePartTypes();
    game::registerGame();
    eng::random::seed(setup.seed);

    std::vector<eng::ContentFault> faults;
    std::optional<eng::BuildSettings> build = eng::readBuildSettings(faults, setup.buildSettings);
    if (!build) {
        error = "the build settings are unusable: " + eng::faultsText(faults);
        return false;
    }
    eng::useBuildSettings(*build);
    world_ = std::make_unique<eng::World>();
    world_->platform.setAds(std::make_unique<eng::TestAdsBackend>(
        build->ads == eng::BuildSettings::Ads::None ? eng::TestAdsBackend::Display::LogOnly
                                                    : eng::TestAdsBackend::Display::Drawn));
    world_->platform.parentalGate().enabled = build->parentalGate;
    std::filesystem::path dataDir =
        setup.dataDir.empty() ? eng::SettingsStore::defaultFolder(build->organisation.c_str(),
                                                                  build->applicationName.c_str())
                              : setup.dataDir;
#ifdef __EMSCRIPTEN__
    // The platform's folder lives in the page's storage; a folder given on the
    // command line (a play script's) lasts only as long as the page.
    const bool kept = setup.dataDir.empty() && keepInBrowserStorage(dataDir);
#endif
    settings_ = eng::SettingsStore::open(dataDir / eng::SettingsStore::fileName);
    game::useSettingsStore(world_.get(), settings_.get());
#ifdef __EMSCRIPTEN__
    if (kept) settings_->onCommitted(saveBrowserStorage);
#endif
    // Headless, links are only recorded.
    if (!setup.headless) world_->platform.linkOpener = eng::sdlLinkOpener();

    std::vector<eng::SceneListEntry> list = loader_.readList(faults);
    if (!faults.empty()) {
        error = "the scene list is unusable: " + eng::faultsText(faults);
        return false;
    }
    world_->scenes.setList(loader_.sceneEntries(list));

    renderer_ = setup.headless
                    ? eng::Renderer::createOffscreen(setup.width, setup.height)
                    : eng::Renderer::createWindowed("Little Mason", setup.width, setup.height);
    if (!renderer_) {
        if (!setup.headless) {
            error = "cannot open a window";
            return false;
        }
        eng::log::warning("no offscreen picture: screenshots cannot be taken");
    }
    if (renderer_) {
        renderer_->setInput(&world_->input);
#ifdef __EMSCRIPTEN__
        // The page's storage keeps whole folders: the pictures stay in memory, beside it.
        renderer_->setPictureCache(fs::path("/tmp") / eng::PictureDiskCache::folderName);
#else
        renderer_->setPictureCache(dataDir / eng::PictureDiskCache::folderName);
#endif
        // In a window, each load's pictures are made while the old scene still
        // plays; headless, a picture is made when a screenshot first needs it.
        if (!setup.headless) {
            scenePictures_ = std::make_unique<eng::ScenePictures>(*renderer_);
            world_->scenes.setPreparer(scenePictures_.get());
        }
    }
    world_->input.setScreenSize(screenSize());
    tools_ = DevTools::open(setup.tools, *world_, loader_, list, renderer_.get());

    world_->audio.open(setup.headless ? eng::AudioSystem::Output::Headless
                                      : eng::AudioSystem::Output::Device);
    if (!setup.headless) {
        eng::SdlEventOptions events{renderer_->window(), screenSize(),
                                    [this](eng::Vec2 p) { return renderer_->toLogical(p); },
                                    [this] { settings_->persist(); }};
        if (tools_) events.takes = [this](const SDL_Event& e) { return tools_->takeEvent(e); };
        events_ = std::make_unique<eng::SdlEvents>(world_->input, world_->platform,
                                                   world_->audioPaused, std::move(events));
    }
#ifdef __EMSCRIPTEN__
    web::attachPage(this);
#endif
    return true;
}

eng::Vec2 GameSession::screenSize() const {
    return renderer_ ? renderer_->logicalSize() : eng::Vec2(setup_.width, setup_.height);
}

void GameSession::writeSetting(const std::string& key, int value) {
    settings_->setInt(key, value);
    settings_->persist();
}

int GameSession::sceneIndex(const std::string& indexOrName) const {
    int index = -1;
    auto [end, ec] =
        std::from_chars(indexOrName.data(), indexOrName.data() + indexOrName.size(), index);
    // Text counts as an index only when all of it is a number: "3" is build index 3, while "3b"
    // stops at the b and is looked up as a name. "-1" is read as a number and refused as out of
    // range, without a name lookup. A number too large for an int also goes to the name lookup.
    if (ec == std::errc() && end == indexOrName.data() + indexOrName.size())
        return index >= 0 && index < world_->scenes.sceneCount() ? index : -1;
    return world_->scenes.indexOf(indexOrName);
}

bool GameSession::startScene(int index, std::string& error) {
    if (world_->scenes.loadNow(index)) return true;
    error = "scene " + std::to_string(index) + " (\"" + world_->scenes.nameOf(index) +
            "\") cannot be loaded";
    return false;
}

void GameSession::frame(float seconds) {
    if (setup_.headless) throwIfStopSignalled();
    drawn_ = false;
    // In the background the game waits where it was, silent, and shows nothing new.
    if (inBackground()) {
        world_->frameInBackground();
        return;
    }
    if (!tools_ || tools_->beforeFrame(seconds)) world_->frame(seconds);
    if (tools_) tools_->afterFrame();
    if (renderer_) renderer_->makePictures(pictureSlice);
    // A headless run draws only when a picture is asked for (a screenshot) or
    // every frame is to be drawn, through the same drawing path; a window draws
    // every frame.
    if (setup_.headless ? setup_.drawEveryFrame : renderer_ != nullptr) {
        draw();
#ifdef __EMSCRIPTEN__
        if (!setup_.headless) web::pictureShown();
#endif
    }
}

void GameSession::draw() {
    if (!renderer_) return;
    renderer_->draw(*world_, &world_->screen.tree());
    drawn_ = true;
}

void GameSession::pumpEvents() {
    if (events_) events_->pump();
}

// Peeks for a quit event without removing it, then flushes the whole queue, that event included.
// One closing is therefore reported by one call, and the caller must act on it or remember it.
// Calling this beside pumpEvents would take away events meant for the world's input.
bool GameSession::windowClosed() {
    if (setup_.headless) return false;
    SDL_PumpEvents();
    bool closed = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return closed;
}

}  // namespace app
