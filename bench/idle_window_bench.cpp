// The processor time the idle main menu costs in a window, against a bare
// program that draws one full-screen picture a frame. Run it on a display
// (xvfb-run on a machine without one):
//
//     xvfb-run -a -s "-screen 0 1280x720x24" build/bench/idle_window_bench [SECONDS] [RUNS]
//
// Each side is a fresh process (a copy of this executable in a child mode):
//   --child-bare   a 1280x720 window, SDL's default renderer asking for vsync
//                  (the software one when there is no other), the main menu's
//                  background rasterised once from its SVG, then each frame:
//                  events, the picture copied over the window, present. On a
//                  virtual display the default is GL drawn by llvmpipe; the
//                  game's window notices that and draws with SDL's software
//                  renderer instead.
//   --child-game   the game in a window at the main menu (build index 1), as
//                  it plays: events, then GameSession::frame at the pace of
//                  FramePacer
// Both hold frames at least 1/60 s apart (a virtual display has no vsync to
// wait on, so a present returns at once); both settle for a second, then
// count the processor time of every thread (getrusage) over SECONDS (default
// 10) and print it as a share of one core. The parent prints each run and the
// median of RUNS (default 3) and the ratio of the medians.
#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/allocator_policy.hpp"
#include "app/game_loop.hpp"
#include "app/game_session.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int width = 1280, height = 720;
constexpr double settleSeconds = 1;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// Runs frame() at the pace of FramePacer for the settling second and the
// measured seconds; prints the measured part's processor time per real second.
int measureFrames(double seconds, const std::function<void()>& frame) {
    using Clock = std::chrono::steady_clock;
    auto elapsed = [](Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count();
    };
    app::FramePacer pacer;
    Clock::time_point start = Clock::now();
    while (elapsed(start) < settleSeconds) pacer.waitForNextFrame(60), frame();
    double cpu0 = cpuSeconds();
    start = Clock::now();
    while (elapsed(start) < seconds) pacer.waitForNextFrame(60), frame();
    std::printf("%f\n", (cpuSeconds() - cpu0) / elapsed(start));
    return 0;
}

const fs::path menuBackground = fs::path(LM_SOURCE_DIR) / "content/sprites/menu-background.svg";

int bareChild(double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RWops* rw = renderer ? SDL_RWFromFile(menuBackground.c_str(), "rb") : nullptr;
    SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    SDL_FreeSurface(picture);
    if (!texture) return 1;
    return measureFrames(seconds, [&] {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    });
}

int gameChild(double seconds, const char* dataDir) {
    app::GameSession session;
    std::string error;
    if (!session.open(app::SessionSetup{.headless = false, .dataDir = dataDir}, error) ||
        !session.startScene(1, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return measureFrames(seconds, [&] {
        session.pumpEvents();
        session.frame(app::fixedFrameSeconds);
    });
}

// The child's printed share of a core, or a negative value when it failed.
double runChild(const std::vector<std::string>& args) {
    std::vector<std::string> words{fs::read_symlink("/proc/self/exe").string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double share = -1;
    if (std::FILE* in = fdopen(out[0], "r")) {
        if (spawned != 0 || std::fscanf(in, "%lf", &share) != 1) share = -1;
        std::fclose(in);
    }
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return share;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    app::giveLargeBlocksBack();  // as the game's own main
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--child-bare" && argc == 3) return bareChild(std::stod(argv[2]));
    if (mode == "--child-game" && argc == 4) return gameChild(std::stod(argv[2]), argv[3]);

    const std::string seconds = argc > 1 ? argv[1] : "10";
    const int runs = argc > 2 ? std::max(1, std::stoi(argv[2])) : 3;
    const fs::path data = fs::temp_directory_path() / ("lm-idle-" + std::to_string(getpid()));
    std::vector<double> bare, game;
    for (int i = 0; i < runs; ++i) {
        double b = runChild({"--child-bare", seconds});
        double g = runChild({"--child-game", seconds, data.string()});
        if (b < 0 || g < 0) {
            std::fprintf(stderr, "a child failed (is there a display?)\n");
            fs::remove_all(data);
            return 1;
        }
        std::printf("run %d: bare %.1f %%, game %.1f %% of a core\n", i + 1, b * 100, g * 100);
        bare.push_back(b), game.push_back(g);
    }
    fs::remove_all(data);
    std::printf("median: bare %.1f %%, game %.1f %%, ratio %.2f\n", median(bare) * 100,
                median(game) * 100, median(game) / median(bare));
    return 0;
}
