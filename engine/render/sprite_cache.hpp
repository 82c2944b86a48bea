#pragma once
// Pictures of sprite assets as textures. An SVG is rasterised at the pixel size
// it is drawn, so it stays crisp at any size, and made again when that size
// changes; a PNG is loaded once. Assets resolve inside the content root only.
// A missing, unreadable or refused asset gives the placeholder, and its path is
// logged once.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/sdl_ptr.hpp"
#include "engine/render/texture_lru.hpp"

namespace eng {

class SpriteCache {
  public:
    // placeholder: drawn for assets that cannot be shown (owned by the caller).
    SpriteCache(SDL_Renderer* renderer, SDL_Texture* placeholder);

    void setContentRoot(const std::filesystem::path& root);
    const std::filesystem::path& contentRoot() const { return root_; }

    struct Picture {
        SDL_Texture* texture = nullptr;
        bool placeholder = false;
    };
    // The picture of an asset for drawing at width x height pixels.
    Picture get(const std::string& asset, int width, int height);
    // Starts a frame of drawing (textures used in it are kept until the next).
    void beginFrame() { textures_.beginFrame(); }

    // Largest side of a rasterised picture, in pixels.
    static constexpr int maxSide = 4096;

  private:
    struct SvgSource {
        std::string bytes;
        float aspect = 0;  // width / height once known
    };
    SdlPtr<SDL_Texture> rasteriseSvg(SvgSource& svg, int width, int height);
    SdlPtr<SDL_Texture> loadBitmap(const std::filesystem::path& file);
    SDL_Texture* keep(const std::string& key, SdlPtr<SDL_Texture> texture);
    Picture refuse(const std::string& asset);
    // Logs why once; the asset draws as the placeholder from now on.
    Picture fail(const std::string& asset, const std::string& why);

    SDL_Renderer* renderer_;
    SDL_Texture* placeholder_;
    std::filesystem::path root_ = "content";
    TextureLru textures_{128u << 20};
    std::unordered_map<std::string, SvgSource> svgSources_;  // read once per asset
    std::unordered_set<std::string> failed_;
};

}  // namespace eng
