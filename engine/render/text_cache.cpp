#include "engine/render/text_cache.hpp"

#include <algorithm>

namespace eng {

namespace {

int wrappedAlign(TextLabel::Align a) {
    switch (a) {
        case TextLabel::Align::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextLabel::Align::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextLabel::Align::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() { textures_.clear(); }

SDL_Texture* TextCache::get(const std::string& text, int lineHeight, bool bold,
                            TextLabel::Align align) {
    if (text.empty()) return nullptr;
    lineHeight = std::clamp(lineHeight, 1, maxLineHeight);
    std::string key = std::to_string(lineHeight) + (bold ? "b" : "r") +
                      std::to_string(wrappedAlign(align)) + ':' + text;
    if (SDL_Texture* t = textures_.find(key)) return t;
    TTF_Font* font = faces_.at(lineHeight, bold);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, wrappedAlign(align));
    SdlPtr<SDL_Surface> s(
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    if (!s) return nullptr;
    SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return textures_.insert(key, std::move(t), std::size_t(s->w) * s->h * 4);
}

}  // namespace eng
