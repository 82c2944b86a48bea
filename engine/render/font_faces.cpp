#include "engine/render/font_faces.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/render/system_font.hpp"

namespace eng {

namespace {
constexpr int referencePoints = 64;
}  // namespace

FontFaces::FontFaces() : ttfReady_(TTF_Init() == 0) {
    if (!ttfReady_) log::error(std::string("text rendering unavailable: ") + TTF_GetError());
}

FontFaces::~FontFaces() {
    for (Face& f : faces_) f.font.reset();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* FontFaces::at(int lineHeight, bool bold) {
    Face& f = faces_[bold ? 1 : 0];
    if (!f.lookedUp && ttfReady_) {
        f.lookedUp = true;
        std::string pattern = bold ? "DejaVu Sans:bold" : "DejaVu Sans";
        std::filesystem::path shipped = assets::fontFolder() / (bold ? "bold.ttf" : "regular.ttf");
        std::string file = assets::exists(shipped) ? shipped.string() : findSystemFont(pattern);
        if (!file.empty()) f.font.reset(TTF_OpenFont(file.c_str(), referencePoints));
        if (f.font)
            f.lineSkipPerPoint = float(TTF_FontLineSkip(f.font.get())) / referencePoints;
        else
            log::error("no system font for \"" + pattern + "\"; its texts are not drawn");
    }
    if (!f.font || f.lineSkipPerPoint <= 0) return nullptr;
    int points = std::max(1, static_cast<int>(std::lround(lineHeight / f.lineSkipPerPoint)));
    TTF_SetFontSize(f.font.get(), points);
    return f.font.get();
}

std::optional<int> FontFaces::widthOf(const std::string& text, int lineHeight, bool bold) {
    TTF_Font* font = at(lineHeight, bold);
    if (!font) return std::nullopt;
    int widest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
    }
    return widest;
}

}  // namespace eng
