/*
 * Turns a text, line height, weight and alignment into a white texture that later calls reuse
 * while textures_ keeps it. get() looks the request up by key and, on a miss, takes a face, sizes
 * it, renders a surface and uploads that. Each face is looked up once, so a font folder set after
 * that has no effect on it.
 */
#include "engine/render/text_cache.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/system_font.hpp"

namespace eng {

namespace {
constexpr int referencePoints = 64;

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

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer), ttfReady_(TTF_Init() == 0) {
    if (!ttfReady_) log::error(std::string("text rendering unavailable: ") + TTF_GetError());
}

TextCache::~TextCache() {
    // Fonts must be closed before TTF_Quit, and the members' own destructors would run only after
    // this body.
    textures_.clear();
    for (Face& f : faces_) f.font.reset();
    if (ttfReady_) TTF_Quit();
}

TextCache::Face* TextCache::face(bool bold) {
    Face& f = faces_[bold ? 1 : 0];
    if (!f.lookedUp && ttfReady_) {
        // Set before the search, so a font that can't be found is searched for and logged once,
        // not for each text.
        f.lookedUp = true;
        std::string pattern = bold ? "DejaVu Sans:bold" : "DejaVu Sans";
        std::error_code ec;
        std::filesystem::path shipped = fontFolder_ / (bold ? "bold.ttf" : "regular.ttf");
        std::string file = !fontFolder_.empty() && std::filesystem::is_regular_file(shipped, ec)
                               ? shipped.string()
                               : findSystemFont(pattern);
        if (!file.empty()) f.font.reset(TTF_OpenFont(file.c_str(), referencePoints));
        if (f.font)
            f.lineSkipPerPoint = float(TTF_FontLineSkip(f.font.get())) / referencePoints;
        else
            log::error("no system font for \"" + pattern + "\"; its texts are not drawn");
    }
    return f.font && f.lineSkipPerPoint > 0 ? &f : nullptr;
}

SDL_Texture* TextCache::get(const std::string& text, int lineHeight, bool bold,
                            TextLabel::Align align) {
    if (text.empty()) return nullptr;
    lineHeight = std::clamp(lineHeight, 1, maxLineHeight);
    // Built from the clamped height, so all heights above maxLineHeight share one picture.
    std::string key = std::to_string(lineHeight) + (bold ? "b" : "r") +
                      std::to_string(wrappedAlign(align)) + ':' + text;
    if (SDL_Texture* t = textures_.find(key)) return t;
    Face* f = face(bold);
    if (!f) return nullptr;
    // A face that skips 75 pixels at 64 points has a ratio of about 1.17, so a lineHeight of 40
    // gives 34 points.
    int points = std::max(1, static_cast<int>(std::lround(lineHeight / f->lineSkipPerPoint)));
    // One face serves every size and alignment, so both are set again before each render.
    TTF_SetFontSize(f->font.get(), points);
    TTF_SetFontWrappedAlign(f->font.get(), wrappedAlign(align));
    // The wrap width of 0 breaks lines at newlines only.
    SdlPtr<SDL_Surface> s(TTF_RenderUTF8_Blended_Wrapped(f->font.get(), text.c_str(),
                                                         SDL_Color{255, 255, 255, 255}, 0));
    if (!s) return nullptr;
    SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    // The budget is charged four bytes per pixel of the surface.
    return textures_.insert(key, std::move(t), std::size_t(s->w) * s->h * 4);
}

}  // namespace eng
