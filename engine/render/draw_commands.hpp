#pragma once
// What a frame draws, as the renderer's draw calls recorded in order, so that
// the renderer can run them as they are, or compare them with the previous
// frame's and redraw only where the picture changed.
#include <SDL.h>

#include <vector>

namespace eng {

struct DrawCommand {
    enum class Kind : Uint8 { Fill, Copy };
    Kind kind = Kind::Fill;
    bool blended = true;  // a fill: blended by its alpha, or written straight
    bool mirrored = false;
    bool hasSource = false, hasPivot = false;
    SDL_Color color{};  // a fill's colour, or the tint of a copy
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};  // of the texture, when hasSource (else all of it)
    SDL_FRect target{};
    double angle = 0;    // degrees, clockwise, about pivot (when hasPivot) or target's centre
    SDL_FPoint pivot{};  // from target's top left

    friend bool operator==(const DrawCommand& a, const DrawCommand& b);
};

class DrawCommands {
  public:
    void clear() { commands_.clear(); }
    void fill(const SDL_FRect& rect, SDL_Color color, bool blended);
    void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double angle,
              const SDL_FPoint* pivot, bool mirrored, SDL_Color tint);

    const std::vector<DrawCommand>& list() const { return commands_; }
    // Runs every command on the renderer's current target; with within, only
    // those that reach into it (the renderer's clip rectangle does the rest).
    void run(SDL_Renderer* renderer, const SDL_Rect* within = nullptr) const;

  private:
    std::vector<DrawCommand> commands_;
};

// The whole pixels a command can change: its target, turned, with a pixel
// around it for the smoothing of scaled and turned pictures.
SDL_Rect reachOf(const DrawCommand& command);

}  // namespace eng
