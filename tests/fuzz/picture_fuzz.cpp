// The picture loader: the input is a sprite's SVG file, read and checked as
// the sprite cache's workers do, then, when the check passes, rasterised at
// 96 x 64 pixels (not square, so a picture of other proportions is made to
// cover it) and made a texture on an offscreen software renderer. It runs on
// the fuzzing thread, not the workers', so that the same inputs cover the
// same code on every run. A crash, a sanitizer report, a leak or a picture
// that takes longer than the run's -timeout is a finding; a refused picture
// is expected.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/picture_source.hpp"
#include "engine/render/picture_tiles.hpp"
#include "fuzz_content.hpp"

namespace {

struct Offscreen {
    Offscreen() {
        eng::log::setEcho(false);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Offscreen offscreen;
    fuzz::writeInput("sprites/fuzz.svg", data, size);
    auto source = eng::readPictureSource("sprites/fuzz.svg");  // inside the copy writeInput made
    if (!source->fault.empty()) return 0;
    // The whole picture at 96 x 64, as the workers give the rasteriser its text.
    const std::string text = eng::svgTextFor(*source, 96, 64, eng::PicturePart{});
    std::string error;
    std::shared_ptr<SDL_Surface> picture = eng::rasteriseSvg(text, 96, 64, error);
    if (!picture) return 0;
    SDL_DestroyTexture(SDL_CreateTextureFromSurface(offscreen.renderer, picture.get()));
    return 0;
}
