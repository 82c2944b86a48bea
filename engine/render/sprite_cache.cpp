#include "engine/render/sprite_cache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/asset_path.hpp"
#include "engine/core/log.hpp"

namespace eng {

namespace {

bool isSvg(const std::string& asset) {
    if (asset.size() < 4) return false;
    std::string ext = asset.substr(asset.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

SdlPtr<SDL_Surface> rasterise(const std::string& bytes, int width, int height) {
    SDL_RWops* src = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!src) return nullptr;
    // SDL_image leaks what it parsed from a file that is no SVG at all: ask first.
    SdlPtr<SDL_Surface> s(IMG_isSVG(src) ? IMG_LoadSizedSVG_RW(src, width, height) : nullptr);
    SDL_RWclose(src);
    return s;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return std::nullopt;
    std::size_t size = 0;
    void* data = SDL_LoadFile_RW(rw, &size, 1);
    if (!data) return std::nullopt;
    std::string bytes(static_cast<const char*>(data), size);
    SDL_free(data);
    return bytes;
}

// The picture resampled (bilinear) to exactly w x h: drawn at that size, it is
// then copied as it is each frame instead of resampled each frame.
SdlPtr<SDL_Surface> resized(SdlPtr<SDL_Surface> s, int w, int h) {
    if (s->w == w && s->h == h) return s;
    SdlPtr<SDL_Surface> out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format));
    if (!out || SDL_SoftStretchLinear(s.get(), nullptr, out.get(), nullptr) != 0) return s;
    return out;
}

// Made in the pixel format of what is drawn on (the offscreen surface, the
// window's picture), so drawing it converts no pixel. The picture given is
// dropped once converted, so at most two copies are held at a time.
SdlPtr<SDL_Texture> toTexture(SDL_Renderer* r, SdlPtr<SDL_Surface> s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        if (SdlPtr<SDL_Surface> converted{
                SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0)})
            s = std::move(converted);
    SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(r, s.get()));
    if (t) {
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    }
    return t;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, SDL_Texture* placeholder)
    : renderer_(renderer), placeholder_(placeholder) {}

void SpriteCache::setContentRoot(const std::filesystem::path& root) {
    root_ = root;
    textures_.clear();
    svgSources_.clear();
    failed_.clear();
}

SpriteCache::Picture SpriteCache::get(const std::string& asset, int width, int height) {
    if (failed_.count(asset)) return {placeholder_, true};
    if (!isSvg(asset)) {
        if (SDL_Texture* t = textures_.find(asset)) return {t};
        std::string whyNot;
        std::optional<std::filesystem::path> file = resolveAssetPath(root_, asset, whyNot);
        if (!file) return refuse(asset);
        SdlPtr<SDL_Texture> t = loadBitmap(*file);
        if (!t) return fail(asset, std::string("cannot be loaded: ") + IMG_GetError());
        return {keep(asset, std::move(t))};
    }

    width = std::clamp(width, 1, maxSide);
    height = std::clamp(height, 1, maxSide);
    std::string key = asset + '@' + std::to_string(width) + 'x' + std::to_string(height);
    if (SDL_Texture* t = textures_.find(key)) return {t};
    auto source = svgSources_.find(asset);
    if (source == svgSources_.end()) {
        std::string whyNot;
        std::optional<std::filesystem::path> file = resolveAssetPath(root_, asset, whyNot);
        if (!file) return refuse(asset);
        std::optional<std::string> bytes = readFile(*file);
        if (!bytes) return fail(asset, "not found in content root \"" + root_.string() + "\"");
        source = svgSources_.emplace(asset, SvgSource{std::move(*bytes)}).first;
    }
    SdlPtr<SDL_Texture> t = rasteriseSvg(source->second, width, height);
    if (!t) return fail(asset, "is not an SVG picture that can be drawn");
    return {keep(key, std::move(t))};
}

SDL_Texture* SpriteCache::keep(const std::string& key, SdlPtr<SDL_Texture> texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h);
    return textures_.insert(key, std::move(texture), std::size_t(w) * h * 4);
}

// Rasterises to cover width x height: the picture keeps its own proportions,
// so when the drawn ones differ it is made at the larger scale, then squeezed
// to width x height once, here.
SdlPtr<SDL_Texture> SpriteCache::rasteriseSvg(SvgSource& svg, int width, int height) {
    auto coverRequest = [&](int& w, int& h) {
        if (width > svg.aspect * height) {
            w = width, h = 0;
            return width / svg.aspect <= maxSide;
        }
        w = 0, h = height;
        return height * svg.aspect <= maxSide;
    };
    int w = width, h = height;
    if (svg.aspect > 0 && !coverRequest(w, h)) w = width, h = height;
    SdlPtr<SDL_Surface> s = rasterise(svg.bytes, w, h);
    if (!s || s->w <= 0 || s->h <= 0) return nullptr;
    if (svg.aspect <= 0) {
        svg.aspect = float(s->w) / float(s->h);
        if ((s->w < width || s->h < height) && coverRequest(w, h))
            if (SdlPtr<SDL_Surface> cover = rasterise(svg.bytes, w, h)) s = std::move(cover);
    }
    return toTexture(renderer_, resized(std::move(s), width, height));
}

SdlPtr<SDL_Texture> SpriteCache::loadBitmap(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SdlPtr<SDL_Surface> s(IMG_Load_RW(rw, 1));
    return s ? toTexture(renderer_, std::move(s)) : nullptr;
}

SpriteCache::Picture SpriteCache::refuse(const std::string& asset) {
    return fail(asset, "refused: not a path inside the content root");
}

SpriteCache::Picture SpriteCache::fail(const std::string& asset, const std::string& why) {
    failed_.insert(asset);
    log::warning("sprite \"" + asset + "\" " + why + "; drawing a placeholder");
    return {placeholder_, true};
}

}  // namespace eng
