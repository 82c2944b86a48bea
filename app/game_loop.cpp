#include "app/game_loop.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/game_session.hpp"

namespace app {

namespace {
constexpr int defaultFrameRate = 60;
}  // namespace

FramePacer::FramePacer() : last_(SDL_GetPerformanceCounter()) {}

float FramePacer::waitForNextFrame(int fps) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double period = 1.0 / (fps > 0 ? fps : defaultFrameRate);
    double elapsed = (SDL_GetPerformanceCounter() - last_) / frequency;
#ifdef __EMSCRIPTEN__
    // The pause is a yield to the browser, which shows the frame and delivers
    // input only then: a frame that ran long yields too, for no time.
    emscripten_sleep(elapsed < period ? static_cast<unsigned>((period - elapsed) * 1000) : 0);
#else
    if (elapsed < period) SDL_Delay(static_cast<Uint32>((period - elapsed) * 1000));
#endif
    std::uint64_t now = SDL_GetPerformanceCounter();
    float seconds = static_cast<float>((now - last_) / frequency);
    last_ = now;
    return seconds;
}

int playGame(GameSession& session) {
    eng::World& world = session.world();
    FramePacer pacer;
    while (!world.platform.quitRequested()) {
        session.pumpEvents();  // closing the window asks to quit
        if (session.headless()) {
            session.frame(fixedFrameSeconds);
        } else {
            session.frame(pacer.waitForNextFrame(world.clock.targetFrameRate()));
        }
    }
    return 0;
}

}  // namespace app
