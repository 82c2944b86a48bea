// How a frame's cost grows with the number of objects: 100 to 100,000
// objects, each with a sprite (one small picture of the game's, the same size
// for all, so it is rasterised once) and a behaviour whose frame hook moves it
// a little, spread over a 1280x720 offscreen picture.
//   BM_ObjectsWorldFrame/<n>  World::frame(1/60 s): the hooks, the engine's frame
//   BM_ObjectsDraw/<n>        Renderer::draw: the draw list built and every sprite
//                             painted, then present
// Each is one process's steady state: the picture is made before timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/camera.hpp"

namespace {

constexpr int width = 1280, height = 720;

class Drifter : public eng::Behaviour {
  public:
    void onFrame() override {
        phase += 0.05f;
        object().localPosition.x = home + 0.01f * std::sin(phase);
    }
    std::string_view kindName() const override { return "Drifter"; }
    float home = 0, phase = 0;
};

struct Scene {
    eng::World world;
    std::unique_ptr<eng::Renderer> renderer = eng::Renderer::createOffscreen(width, height);

    explicit Scene(int objects) {
        eng::assets::setRoot(std::filesystem::path(LM_SOURCE_DIR) / "content");
        eng::SceneObject& cam = world.create("Main Camera");
        cam.localPosition = {0, 0, -10};
        cam.add<eng::Camera>().background = {0.5f, 0.7f, 0.9f, 1};
        // A grid over the camera's view (10 units high, 16:9), object i in cell i.
        const int columns = static_cast<int>(std::ceil(std::sqrt(objects * 16.0 / 9)));
        const int rows = (objects + columns - 1) / columns;
        for (int i = 0; i < objects; ++i) {
            eng::SceneObject& o = world.create("Object");
            float x = (i % columns + 0.5f) / columns * 17.6f - 8.8f;
            float y = (i / columns + 0.5f) / rows * 9.8f - 4.9f;
            o.localPosition = {x, y, 0};
            auto& s = o.add<eng::Sprite>();
            s.sprite = "sprites/sparkle.svg";
            s.size = {0.4f, 0.4f};
            o.add<Drifter>().home = x;
        }
        world.frame(1.f / 60);  // start hooks out of the way
        renderer->draw(world);  // the picture made
    }
};

void BM_ObjectsWorldFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world.frame(1.f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ObjectsDraw(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.renderer->draw(scene.world);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ObjectsWorldFrame)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectsDraw)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
