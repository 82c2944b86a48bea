// little-mason: the game, its play-script runner and its scene check.
#include <SDL.h>

#include <iostream>

#include "app/allocator_policy.hpp"
#include "app/app.hpp"

int main(int argc, char** argv) {
    app::giveLargeBlocksBack();
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::runApp(argc > 0 ? argv[0] : "little-mason", args, std::cout, std::cerr);
}
