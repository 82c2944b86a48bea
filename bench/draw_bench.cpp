// One drawn frame of each scene of the game's scene list, at 1280x720
// offscreen: Renderer::draw (paint every sprite, text and particle in order,
// then present).
//   BM_Draw/<scene>/<frames>  the scene is built and played for that many
//       frames first, each drawn as a window draws it, so its pictures are
//       rasterised and cached, its texts rendered and its particle emitters
//       filled; then the world stands still while that frame is drawn again
//       and again. 30 frames is half a second in (intros, loading overlays),
//       240 is four seconds in, the scene settled and waiting for the player.
//   BM_PlayedFrame/<scene>  from 30 frames in, the scene goes on playing:
//       GameSession::frame, then the draw, as a window's frame (unpaced);
//       pictures of animated sizes are rasterised as each size first shows.
//   BM_FirstDraw/<scene>  the scene's first frame with no picture made yet:
//       before each draw, untimed, the sprite cache is emptied (texts stay
//       rendered after the first time), so each draw reads and rasterises
//       every picture the frame shows, as the first frame after a load does.
// The "objects" counter is the scene's object count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/game_loop.hpp"
#include "app/game_session.hpp"
#include "engine/core/assets.hpp"

namespace fs = std::filesystem;

namespace {

struct Session {
    fs::path dataDir = fs::temp_directory_path() / ("lm-draw-" + std::to_string(getpid()));
    app::GameSession game;
    ~Session() { fs::remove_all(dataDir); }
};

Session* session = nullptr;

// Builds the scene and plays it for `frames` frames, each drawn; false (and
// the benchmark skipped) when it cannot be built or has moved on meanwhile.
bool playScene(benchmark::State& state, int index, int frames) {
    app::GameSession& game = session->game;
    eng::World& world = game.world();
    std::string error;
    if (!game.startScene(index, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    for (int i = 0; i < frames; ++i) {
        game.frame(app::fixedFrameSeconds);  // headless, this does not draw
        game.renderer()->draw(world);
    }
    if (world.scenes.activeIndex() != index) {
        state.SkipWithError(("the scene moved on to " + world.scenes.activeName()).c_str());
        return false;
    }
    int objects = 0;
    world.forEachObject([&](eng::SceneObject&) { ++objects; });
    state.counters["objects"] = objects;
    return true;
}

void BM_Draw(benchmark::State& state, int index) {
    if (!playScene(state, index, static_cast<int>(state.range(0)))) return;
    eng::Renderer& renderer = *session->game.renderer();
    for (auto _ : state) renderer.draw(session->game.world());
}

void BM_PlayedFrame(benchmark::State& state, int index) {
    if (!playScene(state, index, 30)) return;
    app::GameSession& game = session->game;
    for (auto _ : state) {
        game.frame(app::fixedFrameSeconds);
        game.renderer()->draw(game.world());
    }
}

void BM_FirstDraw(benchmark::State& state, int index) {
    if (!playScene(state, index, 1)) return;
    eng::Renderer& renderer = *session->game.renderer();
    for (auto _ : state) {
        state.PauseTiming();
        renderer.forgetPictures();
        state.ResumeTiming();
        renderer.draw(session->game.world());
    }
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
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        const std::string& name = scenes.nameOf(i);
        benchmark::RegisterBenchmark(("BM_Draw/" + name).c_str(), BM_Draw, i)
            ->Arg(30)
            ->Arg(240)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_PlayedFrame/" + name).c_str(), BM_PlayedFrame, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_FirstDraw/" + name).c_str(), BM_FirstDraw, i)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
