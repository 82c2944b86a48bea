// Loading each scene of the game's scene list into a headless session, the way
// SceneManager::loadNow does it at frame step 1: the file read and parsed, the
// objects built in two passes, then their creation and enable hooks.
//   BM_ColdLoad/<scene>  a fresh SceneLoader every time: nothing parsed yet
//   BM_WarmLoad/<scene>  the loader keeps the parsed file, as after the first load
// Between iterations, untimed, the world is emptied, so neither figure includes
// dropping the previous scene. The file itself comes from the system's page
// cache either way. The "objects" counter is the scene's object count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "app/game_session.hpp"

namespace fs = std::filesystem;

namespace {

// A headless session on the game's content, its settings in a folder of its own.
struct Session {
    fs::path dataDir = fs::temp_directory_path() / ("lm-scene-load-" + std::to_string(getpid()));
    app::GameSession game;
    std::vector<eng::SceneListEntry> list;

    bool open() {
        std::string error;
        std::vector<eng::ContentFault> faults;
        if (!game.open(app::SessionSetup{.headless = true, .dataDir = dataDir}, error)) {
            std::cerr << "cannot open a session: " << error << "\n";
            return false;
        }
        list = eng::SceneLoader().readList(faults);
        return faults.empty();
    }
    ~Session() { fs::remove_all(dataDir); }
};

Session* session = nullptr;

int objectCount(const eng::World& world) {
    int count = 0;
    world.forEachObject([&](eng::SceneObject&) { ++count; });
    return count;
}

// Times loadNow(index) with the loader `loaderFor` gives for each iteration.
template <class LoaderFor>
void measureLoad(benchmark::State& state, int index, LoaderFor&& loaderFor) {
    eng::World& world = session->game.world();
    for (auto _ : state) {
        state.PauseTiming();
        world.clearAll();
        eng::SceneLoader& loader = loaderFor();
        world.scenes.setList(loader.sceneEntries(session->list));
        state.ResumeTiming();
        if (!world.scenes.loadNow(index)) {
            state.SkipWithError("the scene was refused (see the log)");
            return;
        }
    }
    state.counters["objects"] = objectCount(world);
    world.clearAll();
}

void BM_ColdLoad(benchmark::State& state, int index) {
    std::unique_ptr<eng::SceneLoader> loader;
    measureLoad(state, index, [&]() -> eng::SceneLoader& {
        loader = std::make_unique<eng::SceneLoader>();
        return *loader;
    });
}

void BM_WarmLoad(benchmark::State& state, int index) {
    eng::SceneLoader loader;
    std::vector<eng::ContentFault> faults;
    loader.parse(session->list[index].file, faults);
    measureLoad(state, index, [&]() -> eng::SceneLoader& { return loader; });
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Session opened;
    if (!opened.open()) return 1;
    session = &opened;
    for (int i = 0; i < static_cast<int>(opened.list.size()); ++i) {
        const std::string& name = opened.list[i].name;
        benchmark::RegisterBenchmark(("BM_ColdLoad/" + name).c_str(), BM_ColdLoad, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_WarmLoad/" + name).c_str(), BM_WarmLoad, i)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
