#pragma once
// Pictures turned once and then copied, for a renderer that draws on the
// processor. SDL's software renderer draws a turned picture by making a new
// rotated, smoothed copy of it at every draw; a picture that sways by a few
// degrees would be turned afresh every frame. Here a picture drawn turned is
// turned to the nearest of a grid of angles (fine enough that no point of it
// lands more than half a pixel from where the asked angle puts it), once per
// angle, and that copy is drawn upright at its own size, which is a plain copy.
//
// Copies are named by their source texture's address, so they must be let go
// whenever a source texture may have gone (clear()). They are kept within a
// budget of their own: past it, a picture is drawn turned as before.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/render/texture_lru.hpp"

namespace eng {

class TurnedPictures {
  public:
    TurnedPictures(SDL_Renderer* renderer, std::size_t budgetBytes);

    // Where to copy a turned copy, upright and unscaled, so that it shows what
    // the asked draw would. No texture: the picture is upright within half a
    // pixel, and is drawn as asked but unturned.
    struct Placed {
        SDL_Texture* texture = nullptr;
        SDL_FRect target{};
    };
    // The part source (all of it when null) of texture, drawn at target turned
    // by angle degrees (clockwise) about pivot (from target's top left; null:
    // its centre), mirrored when asked, as a turned copy made now or before;
    // nullopt when none can be kept (over budget, or SDL cannot make it): then
    // draw it turned as it is.
    std::optional<Placed> get(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                              double angle, const SDL_FPoint* pivot, bool mirrored);

    // The grid's step, in degrees, for a picture whose farthest point is
    // radius pixels from where it turns.
    static double stepFor(double radius);

    void beginFrame() { copies_.beginFrame(); }
    std::uint64_t frame() const { return copies_.frame(); }
    // Lets go the copies not drawn since that frame (the last scene's).
    void dropUnusedSince(std::uint64_t frame) { copies_.dropUnusedSince(frame); }
    // Lets every copy go: a source texture may be gone.
    void clear() { copies_.clear(); }
    std::size_t size() const { return copies_.size(); }
    // Copies destroyed so far.
    std::uint64_t dropped() const { return copies_.dropped(); }

  private:
    SDL_Renderer* renderer_;
    std::size_t budget_;
    TextureLru copies_;
};

}  // namespace eng
