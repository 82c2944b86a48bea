// Start-up to the first presented frame, each run a fresh process: what a
// player waits for, which repeating the work inside one process would hide
// (the dynamic loader, SDL's and fontconfig's first calls, the font opened and
// the first text rendered, the settings file opened anew).
//
// This executable starts copies of itself in a child mode, so every side loads
// the same shared libraries and the figures differ only by the work done:
//   BM_ProcessOnly        a child that returns from main at once
//   BM_BareSdlFirstFrame  SDL video with the dummy driver, a 1280x720 surface,
//                         a software renderer on it, one clear and present
//   BM_BareSvgFirstFrame  the same, drawing the splash background rasterised
//                         once from its SVG (IMG_LoadSizedSVG_RW at 1280x720)
//   BM_BarePngFirstFrame  the same, drawing it loaded from a PNG of it
//   BM_GameFirstFrameCold the game's first complete splash frame on a first
//                         start: an empty data folder, so no picture is cached
//   BM_GameFirstFrame     the game's own start, as the executable makes it
//                         headless: GameSession::open (SDL with the dummy
//                         drivers, registries, build settings, the settings
//                         store, the world, the scene list, the offscreen
//                         renderer, the frame systems), build index 0, one
//                         GameSession::frame, then Renderer::draw (a headless
//                         frame draws only when asked, as a window's does each
//                         time); the data folder is shared, so the pictures
//                         come from the cache the first run filled (warm)
// Each time is from the spawn to the moment the child's first frame is
// complete, which the child writes to its output (the clock is the system's
// monotonic one, the same in both processes); the time to the child's exit,
// its clean-up and any work it left for after the frame included, is the
// to_exit_ms counter.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/allocator_policy.hpp"
#include "app/game_loop.hpp"
#include "app/game_session.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int pictureW = 1280, pictureH = 720;

// Tells the parent the first frame is complete now.
void frameDone() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

int bareSdlFirstFrame() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pictureW, pictureH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 135, 206, 235, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    frameDone();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}

// Draws one picture over the whole frame: loaded by load from the file.
template <class Load>
int barePictureFirstFrame(Load load) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pictureW, pictureH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Surface* picture = renderer ? load() : nullptr;
    SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (!texture) return 1;
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    frameDone();
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}

const fs::path splashSvg = fs::path(LM_SOURCE_DIR) / "content/sprites/splash-background.svg";

// The splash background as a PNG, made once for the run.
struct SplashPng {
    fs::path file = fs::temp_directory_path() / ("lm-splash-" + std::to_string(getpid()) + ".png");
    SplashPng() {
        SDL_RWops* rw = SDL_RWFromFile(splashSvg.c_str(), "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, pictureW, pictureH) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (s) IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    ~SplashPng() { fs::remove(file); }
};

int gameFirstFrame(const char* dataDir) {
    app::GameSession session;
    std::string error;
    if (!session.open(app::SessionSetup{.headless = true, .dataDir = dataDir}, error) ||
        !session.renderer() || !session.startScene(0, error))
        return 1;
    session.frame(app::fixedFrameSeconds);
    session.renderer()->draw(session.world());
    frameDone();
    return 0;
}

// The settings folder of the game children, for the whole run: the first
// child creates the store, the others open it, as on every start but the first.
struct DataFolder {
    explicit DataFolder(const std::string& kind = "warm")
        : folder(fs::temp_directory_path() /
                 ("lm-startup-" + kind + "-" + std::to_string(getpid()))) {}
    fs::path folder;
    ~DataFolder() { fs::remove_all(folder); }
};

fs::path self() { return fs::read_symlink("/proc/self/exe"); }

struct ChildRun {
    double toFrame = -1, toExit = -1;  // seconds from the spawn; negative when it failed
    long maxRssKb = 0;
};

// Spawns program with args (its output read for the frame's moment, its errors
// to /dev/null) and waits for it.
ChildRun runChild(const fs::path& program, const std::vector<std::string>& args) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::FILE* fromChild = fdopen(out[0], "r");
    long long frameNs = -1;
    if (spawned == 0 && fromChild && std::fscanf(fromChild, "%lld", &frameNs) != 1) frameNs = -1;
    if (fromChild)
        std::fclose(fromChild);
    else
        close(out[0]);
    if (spawned != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || frameNs < 0) return {};
    ChildRun run;
    run.toExit = std::chrono::duration<double>(end - start).count();
    run.toFrame =
        std::chrono::duration<double>(
            std::chrono::steady_clock::time_point(std::chrono::nanoseconds(frameNs)) - start)
            .count();
    run.maxRssKb = usage.ru_maxrss;
    return run;
}

// Times the child runs; argsOf gives each run's arguments (and may set it up).
template <class Args>
void measureRuns(benchmark::State& state, Args argsOf) {
    ChildRun last;
    double toExit = 0;
    for (auto _ : state) {
        auto [program, args] = argsOf();
        last = runChild(program, args);
        if (last.toFrame < 0) {
            state.SkipWithError(("the child " + program.string() + " failed").c_str());
            return;
        }
        state.SetIterationTime(last.toFrame);
        toExit += last.toExit;
    }
    state.counters["to_exit_ms"] =
        benchmark::Counter(toExit * 1e3 / static_cast<double>(state.iterations()));
    state.counters["maxrss_kB"] = static_cast<double>(last.maxRssKb);
}

void measureChild(benchmark::State& state, const fs::path& program,
                  const std::vector<std::string>& args) {
    measureRuns(state, [&] { return std::pair(program, args); });
}

void BM_ProcessOnly(benchmark::State& state) { measureChild(state, self(), {"--child-exit"}); }
void BM_BareSdlFirstFrame(benchmark::State& state) {
    measureChild(state, self(), {"--child-bare"});
}

void BM_BareSvgFirstFrame(benchmark::State& state) {
    measureChild(state, self(), {"--child-bare-svg", splashSvg.string()});
}

void BM_BarePngFirstFrame(benchmark::State& state) {
    static SplashPng png;
    measureChild(state, self(), {"--child-bare-png", png.file.string()});
}

void BM_GameFirstFrameCold(benchmark::State& state) {
    std::optional<DataFolder> data;
    measureRuns(state, [&] {
        data.reset();
        data.emplace("cold");  // a first start: nothing cached
        return std::pair(self(), std::vector<std::string>{"--child-game", data->folder.string()});
    });
}

void BM_GameFirstFrame(benchmark::State& state) {
    static DataFolder data;
    measureChild(state, self(), {"--child-game", data.folder.string()});
}

}  // namespace

BENCHMARK(BM_ProcessOnly)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSvgFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePngFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFirstFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    app::giveLargeBlocksBack();  // as the game's own main
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--child-exit") {
        frameDone();
        return 0;
    }
    if (mode == "--child-bare") return bareSdlFirstFrame();
    if (mode == "--child-bare-svg" && argc == 3)
        return barePictureFirstFrame([&] {
            SDL_RWops* rw = SDL_RWFromFile(argv[2], "rb");
            return rw ? IMG_LoadSizedSVG_RW(rw, pictureW, pictureH)
                      : nullptr;  // rw left to the exit
        });
    if (mode == "--child-bare-png" && argc == 3)
        return barePictureFirstFrame([&] { return IMG_Load(argv[2]); });
    if (mode == "--child-game" && argc == 3) return gameFirstFrame(argv[2]);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
