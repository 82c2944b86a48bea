#pragma once
// Pictures the renderer makes itself: a plain white square (solid rectangles,
// slider parts), a soft round dot (particles), a hard round disk (slider knob)
// and the magenta and white checker drawn in place of a missing asset.
#include "engine/render/sdl_ptr.hpp"

namespace eng {

class BuiltinTextures {
  public:
    explicit BuiltinTextures(SDL_Renderer* renderer);

    SDL_Texture* white() const { return white_.get(); }
    SDL_Texture* softDot() const { return softDot_.get(); }
    SDL_Texture* disk() const { return disk_.get(); }
    SDL_Texture* placeholder() const { return placeholder_.get(); }

  private:
    SdlPtr<SDL_Texture> white_, softDot_, disk_, placeholder_;
};

}  // namespace eng
