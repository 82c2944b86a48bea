// little-mason: the game, its play-script runner and its scene check.
#include <SDL.h>

#include <iostream>

#include "app/allocator_policy.hpp"
#include "app/app.hpp"
#include "engine/core/log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Tells the page that the game has ended (web/page/page.js). Once main has
// waited for the browser (a frame's pause, the storage read back), its return
// value goes nowhere, and exit() would throw through the browser's callback.
EM_JS(void, tellThePageTheGameEnded, (int status), { Module.gameEnded(status); });
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // The game waits for the browser only in its frame pause (app/game_loop.cpp):
    // SDL's own pauses, inside calls through pointers, could not be resumed.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
    app::giveLargeBlocksBack();
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = app::runApp(argc > 0 ? argv[0] : "little-mason", args, std::cout, std::cerr);
    eng::log::flush();  // a folded run of log lines still open
#ifdef __EMSCRIPTEN__
    std::cout.flush();
    tellThePageTheGameEnded(status);
#endif
    return status;
}
