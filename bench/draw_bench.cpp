// One drawn frame of each scene of the game's scene list, at 1280x720
// offscreen: Renderer::draw (paint every sprite, text and particle in order,
// then present). The scene is built and played for warmUpFrames frames first,
// each drawn as a window draws it, so its pictures are rasterised and cached,
// its texts rendered and its particle emitters filled, as in a scene that has
// been on screen a moment; the world then stands still while the same frame is
// drawn again and again.
// The "objects" counter is the scene's object count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/game_loop.hpp"
#include "app/game_session.hpp"

namespace fs = std::filesystem;

namespace {

struct Session {
    fs::path dataDir = fs::temp_directory_path() / ("lm-draw-" + std::to_string(getpid()));
    app::GameSession game;
    ~Session() { fs::remove_all(dataDir); }
};

Session* session = nullptr;

void BM_Draw(benchmark::State& state, int index) {
    const int warmUpFrames = static_cast<int>(state.range(0));
    app::GameSession& game = session->game;
    eng::World& world = game.world();
    std::string error;
    if (!game.startScene(index, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Renderer& renderer = *game.renderer();
    for (int i = 0; i < warmUpFrames; ++i) {
        game.frame(app::fixedFrameSeconds);  // headless, this does not draw
        renderer.draw(world);
    }
    if (world.scenes.activeIndex() != index) {
        state.SkipWithError(("the scene moved on to " + world.scenes.activeName() + " while warming up").c_str());
        return;
    }
    int objects = 0;
    world.forEachObject([&](eng::SceneObject&) { ++objects; });
    for (auto _ : state) renderer.draw(world);
    state.counters["objects"] = objects;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Session opened;
    std::string error;
    if (!opened.game.open(app::SessionSetup{.headless = true, .dataDir = opened.dataDir}, error) ||
        !opened.game.renderer()) {
        std::cerr << "cannot open a session with an offscreen picture: " << error << "\n";
        return 1;
    }
    session = &opened;
    eng::SceneManager& scenes = opened.game.world().scenes;
    for (int i = 0; i < scenes.sceneCount(); ++i)
        benchmark::RegisterBenchmark(("BM_Draw/" + scenes.nameOf(i)).c_str(), BM_Draw, i)->Arg(30)->Arg(240)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
