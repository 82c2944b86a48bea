// The picture loader: the input is a sprite's SVG file, drawn at 96 x 64
// pixels (not square, so a picture of other proportions is made to cover it)
// on an offscreen software renderer. A crash, a
// sanitizer report, a leak or a picture that takes longer than the run's
// -timeout is a finding; the placeholder for a refused picture is expected.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/core/log.hpp"
#include "engine/render/sprite_cache.hpp"
#include "fuzz_content.hpp"

namespace {

struct Offscreen {
    Offscreen() {
        eng::log::setEcho(false);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        placeholder =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture* placeholder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Offscreen offscreen;
    fuzz::writeInput("sprites/fuzz.svg", data, size);
    eng::SpriteCache cache(offscreen.renderer, offscreen.placeholder);
    cache.setContentRoot(fuzz::contentCopy());
    cache.get("sprites/fuzz.svg", 96, 64);
    return 0;
}
