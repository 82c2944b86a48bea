#pragma once
// Pictures of texts, rendered with SDL_ttf at the pixel size they are drawn.
// Texts are rendered white and tinted when drawn, so a colour change (a fade,
// a timer turning red) draws from the same picture.
#include <filesystem>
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
    // A folder of font files shipped with the game ("regular.ttf", "bold.ttf"),
    // tried before the system's fonts; set before the first text is drawn.
    void setFontFolder(const std::filesystem::path& folder) { faces_.setFontFolder(folder); }
    void beginFrame() { textures_.beginFrame(); }

    static constexpr int maxLineHeight = 1024;

  private:
    SDL_Renderer* renderer_;
    FontFaces faces_;
    TextureLru textures_{32u << 20};
};

}  // namespace eng
