#pragma once
// The game's two font faces (regular and bold) for SDL_ttf: the files shipped
// in the font folder ("regular.ttf", "bold.ttf"; see assets::fontFolder) first, else the system's
// DejaVu Sans through fontconfig. Opened on first use; one point size serves
// every line height, set before each use. Drawing (TextCache) and the scene
// check's fitting of texts (widthOf) measure with the same faces.
#include <optional>
#include <string>

#include "engine/render/sdl_ptr.hpp"

namespace eng {

class FontFaces {
  public:
    FontFaces();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The face of that weight at the size of lines lineHeight pixels apart;
    // nullptr when no font is found.
    TTF_Font* at(int lineHeight, bool bold);
    // The width in pixels of the widest line of text ('\n' breaks lines) at that
    // line height; nothing when no font is found.
    std::optional<int> widthOf(const std::string& text, int lineHeight, bool bold);

  private:
    struct Face {
        SdlPtr<TTF_Font> font;
        float lineSkipPerPoint = 0;
        bool lookedUp = false;
    };

    bool ttfReady_;
    Face faces_[2];  // regular, bold
};

}  // namespace eng
