#pragma once
// Dear ImGui over the game's picture: its context, drawn through SDL's
// renderer (the backend's source shipped with Debian's package) as the
// renderer's overlay. In a window SDL's events reach it through its SDL
// backend (keys, text, wheel, clipboard); offscreen it is fed the game's
// pointer and the picture's size, so a headless run draws it the same way.
#include <SDL_events.h>

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

struct ImGuiContext;

namespace eng {

class ImGuiOverlay final : public RenderOverlay {
  public:
    // window: the game's window, or nullptr offscreen.
    ImGuiOverlay(Renderer& renderer, SDL_Window* window);
    ~ImGuiOverlay() override;
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // In a window: hands an event to ImGui; true when ImGui keeps it from the game
    // (typing into a field).
    bool processEvent(const SDL_Event& event);
    // Starts a frame of windows. Offscreen the pointer is given in picture pixels.
    void beginFrame(float seconds, Vec2 pointer, bool down);
    // Ends it: what it asked to draw is painted with the next picture.
    void endFrame();
    // The pointer is over one of ImGui's windows (or drags one): a press there is ImGui's.
    bool wantsPointer() const;

    void paint(SDL_Renderer* renderer) override;

  private:
    Renderer& renderer_;
    SDL_Window* window_;
    ImGuiContext* context_;
    bool framed_ = false;  // a frame was ended and its draw data is current
};

}  // namespace eng
