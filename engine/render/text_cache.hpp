#pragma once
// Pictures of texts, rendered with SDL_ttf at the pixel size they are drawn.
// Texts are rendered white and tinted when drawn, so a colour change (a fade,
// a timer turning red) draws from the same picture.
#include <cstdint>
#include <string>

#include "engine/render/font_faces.hpp"
#include "engine/render/sdl_ptr.hpp"
#include "engine/render/text_label.hpp"
#include "engine/render/texture_lru.hpp"

namespace eng {

class TextCache {
  public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The white picture of text ('\n' breaks lines, each lineHeight pixels,
    // aligned within the block); nullptr for an empty text or when no font is found.
    SDL_Texture* get(const std::string& text, int lineHeight, bool bold, TextLabel::Align align);
    // Textures destroyed so far.
    std::uint64_t texturesDropped() const { return textures_.dropped(); }
    void beginFrame() { textures_.beginFrame(); }
    // As SpriteCache's: a new scene's first frame keeps the texts it draws and
    // lets the others go, so texts that changed (a timer, a balance) do not
    // pile up over a long game.
    void beginScene() {
        textures_.beginFrame();
        sceneFirstFrame_ = textures_.frame();
    }
    void dropOtherScenes() { textures_.dropUnusedSince(sceneFirstFrame_); }

    static constexpr int maxLineHeight = 1024;

  private:
    SDL_Renderer* renderer_;
    FontFaces faces_;
    TextureLru textures_{8u << 20};
    std::uint64_t sceneFirstFrame_ = 0;
};

}  // namespace eng
