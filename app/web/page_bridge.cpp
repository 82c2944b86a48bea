#include "app/web/page_bridge.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "app/game_session.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/controls.hpp"

namespace app::web {

namespace {

GameSession* attached = nullptr;
std::string answer;  // the text the last call returned, kept until the next

EM_JS(void, tellThePagePictureShown, (), { Module.pictureShown(); });
EM_JS(void, tellThePageTheGameRuns, (), { Module.gameRuns(); });

std::string pathOf(const eng::SceneObject& object) {
    std::string path = object.name;
    for (const eng::SceneObject* p = object.parent(); p; p = p->parent())
        path = p->name + "/" + path;
    return path;
}

// Every control of a tree, active or not, with the rectangle it answers a
// press in, in the page's CSS pixels.
void addControls(eng::Json& list, const eng::SceneTree& tree, const eng::Input& input,
                 const eng::Renderer& renderer, const char* layer) {
    tree.forEachObject([&](eng::SceneObject& o) {
        auto* button = o.get<eng::Button>();
        auto* slider = o.get<eng::Slider>();
        if (o.isDestroyed() || !((button && button->enabled()) || (slider && slider->enabled())))
            return;
        std::optional<eng::Input::ScreenRect> rect = input.controlScreenRect(o);
        if (!rect) return;
        eng::Vec2 min = renderer.toWindow(rect->min), max = renderer.toWindow(rect->max);
        list.push_back({{"path", pathOf(o)},
                        {"layer", layer},
                        {"active", o.activeInHierarchy()},
                        {"clickable", button ? eng::canBeClicked(*button) : true},
                        {"x", min.x},
                        {"y", min.y},
                        {"width", max.x - min.x},
                        {"height", max.y - min.y}});
    });
}

const char* give(const eng::Json& value) {
    answer = value.dump();
    return answer.c_str();
}

}  // namespace

void attachPage(GameSession* session) {
    attached = session;
    // The page may ask it to wait from now on (and does at once when it is
    // hidden or upright).
    if (session) tellThePageTheGameRuns();
}

void pictureShown() {
    static bool told = false;
    if (told) return;
    told = true;
    tellThePagePictureShown();
}

}  // namespace app::web

using app::web::attached;

extern "C" {

// 1: the page is hidden or held the wrong way up; 0: it shows the game again.
EMSCRIPTEN_KEEPALIVE void pageAsksToWait(int wait) {
    SDL_Event event{};
    event.type = wait ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
}

// {"scene", "picture" (where it is shown, CSS pixels), "time" (game seconds),
// "frames", "waiting", "audioPaused"} as JSON; "{}" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* pageGameState() {
    if (!attached) return app::web::give(eng::Json::object());
    eng::World& world = attached->world();
    eng::Json picture = nullptr;
    if (const eng::Renderer* renderer = attached->renderer()) {
        eng::Vec2 min = renderer->toWindow({0, 0}),
                  max = renderer->toWindow(attached->screenSize());
        picture = {{"x", min.x}, {"y", min.y}, {"width", max.x - min.x}, {"height", max.y - min.y}};
    }
    return app::web::give({{"scene", world.scenes.activeName()},
                           {"picture", picture},
                           {"time", world.clock.time()},
                           {"frames", world.clock.frameCount()},
                           {"waiting", attached->inBackground()},
                           {"audioPaused", world.audioPaused}});
}

// The first object of the scene with that name, active ones first: its path,
// whether it is active, and where a finger aims at it (CSS pixels of the
// page), as JSON; "null" when there is none.
EMSCRIPTEN_KEEPALIVE const char* pageObject(const char* name) {
    eng::SceneObject* object = attached ? attached->world().findAny(name) : nullptr;
    eng::Camera* camera = attached ? attached->world().mainCamera() : nullptr;
    if (!object || !camera || !attached->renderer()) return app::web::give(nullptr);
    // Where a finger aims: the centre of its first collider, else its position.
    auto colliders = object->getAll<eng::Collider>();
    eng::Vec3 at = colliders.empty() ? object->position() : colliders.front()->worldCenter();
    eng::Vec3 screen = camera->worldToScreen(at, attached->screenSize());
    eng::Vec2 shown = attached->renderer()->toWindow({screen.x, screen.y});
    return app::web::give({{"path", app::web::pathOf(*object)},
                           {"active", object->activeInHierarchy()},
                           {"x", shown.x},
                           {"y", shown.y}});
}

// The controls of the scene and of the screen layer over it, as a JSON list.
EMSCRIPTEN_KEEPALIVE const char* pageControls() {
    eng::Json list = eng::Json::array();
    if (attached && attached->renderer()) {
        eng::World& world = attached->world();
        app::web::addControls(list, world, world.input, *attached->renderer(), "scene");
        app::web::addControls(list, world.screen.tree(), world.screen.input(),
                              *attached->renderer(), "screen");
    }
    return app::web::give(list);
}
}
