#include "engine/render/sprite_cache.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/renderer_kind.hpp"

namespace eng {

namespace {

// The largest tile: a texture side every renderer holds (2048 is the least a
// GPU driver offers), and small enough that a long picture is mostly made
// only where it is on screen.
constexpr int largestTile = 2048;

// Pixels of finished pictures made textures in a frame that does not wait for
// them: about 4 MB, a few milliseconds of copying on the processor.
constexpr std::size_t uploadPixelsPerFrame = 1u << 20;

int tileLimitOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    int limit = largestTile;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        // 0: no limit (the software renderer).
        if (info.max_texture_width > 0) limit = std::min(limit, info.max_texture_width);
        if (info.max_texture_height > 0) limit = std::min(limit, info.max_texture_height);
    }
    return limit;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, SDL_Texture* placeholder)
    : renderer_(renderer),
      placeholder_(placeholder),
      tileLimit_(tileLimitOf(renderer)),
      textures_(drawsOnTheProcessor(renderer) ? textureBudget - turnedBudget : textureBudget) {}

void SpriteCache::forgetAll() {
    workers_.forgetAll();
    textures_.clear();
    arrived_.clear();
    failed_.clear();
    latestKey_.clear();
}

TileGrid SpriteCache::tiles(const std::string& asset, int width, int height) const {
    if (!isSvgAsset(asset)) return {};
    return tileGrid(std::clamp(width, 1, maxSide), std::clamp(height, 1, maxSide), tileLimit_);
}

PictureRequest SpriteCache::requestFor(const std::string& asset, int width, int height,
                                       TileIndex tile) const {
    if (!isSvgAsset(asset)) return {asset};
    PictureRequest request{asset, std::clamp(width, 1, maxSide), std::clamp(height, 1, maxSide)};
    TileGrid grid = tileGrid(request.width, request.height, tileLimit_);
    if (!grid.single())
        request.part = tileOf(grid, request.width, request.height,
                              std::clamp(tile.column, 0, grid.columns - 1),
                              std::clamp(tile.row, 0, grid.rows - 1));
    return request;
}

std::string SpriteCache::standInSlot(const std::string& asset, TileGrid grid, TileIndex tile) {
    if (grid.single()) return asset;
    return asset + '#' + std::to_string(tile.column) + '/' + std::to_string(grid.columns) + ',' +
           std::to_string(tile.row) + '/' + std::to_string(grid.rows);
}

std::string SpriteCache::standInSlotOf(const PictureRequest& request) const {
    TileGrid grid = tiles(request.asset, request.width, request.height);
    TileIndex tile;
    for (int c = 0; c < grid.columns; ++c)
        if (tileOf(grid, request.width, request.height, c, 0).x == request.part.x) tile.column = c;
    for (int r = 0; r < grid.rows; ++r)
        if (tileOf(grid, request.width, request.height, 0, r).y == request.part.y) tile.row = r;
    return standInSlot(request.asset, grid, tile);
}

SpriteCache::Picture SpriteCache::get(const std::string& asset, int width, int height, Wait wait,
                                      TileIndex tile) {
    if (failed_.count(asset)) return {placeholder_, true};
    PictureRequest request = requestFor(asset, width, height, tile);
    std::string key = request.key();
    if (SDL_Texture* t = textures_.find(key)) return {t};
    if (arrived(key, wait == Wait::Yes)) {
        if (SDL_Texture* t = textures_.find(key)) return {t};
        if (failed_.count(asset)) return {placeholder_, true};
    }
    if (wait == Wait::No) {
        ++missed_;
        if (!arrived(key, false)) workers_.request(request);
        auto latest = latestKey_.find(standInSlot(asset, tiles(asset, width, height), tile));
        SDL_Texture* standIn =
            latest != latestKey_.end() ? textures_.find(latest->second) : nullptr;
        return {standIn, false, standIn != nullptr};
    }
    receive(workers_.waitFor(request));
    if (failed_.count(asset)) return {placeholder_, true};
    return {textures_.find(key)};
}

void SpriteCache::prepare(const std::string& asset, int width, int height, TileIndex tile) {
    if (!failed_.count(asset)) ask(requestFor(asset, width, height, tile));
}

void SpriteCache::readAhead(const std::string& asset) {
    if (failed_.count(asset)) return;
    PictureRequest request{asset};  // a bitmap, whole
    request.sourceOnly = isSvgAsset(asset);
    ask(std::move(request));
}

void SpriteCache::ask(PictureRequest request) {
    if (holding_)
        held_.push_back(std::move(request));
    else
        askNow(request);
}

void SpriteCache::askNow(const PictureRequest& request) {
    if (!textures_.find(request.key()) && !arrived(request.key(), false)) workers_.request(request);
}

void SpriteCache::forget(const std::string& asset) {
    workers_.forget(asset);
    textures_.dropWhere([&](const std::string& key) {
        return key.compare(0, asset.size(), asset) == 0 &&
               (key.size() == asset.size() || key[asset.size()] == '@');
    });
    failed_.erase(asset);
    latestKey_.erase(asset);
}

void SpriteCache::releaseHeld() {
    for (const PictureRequest& request : held_) askNow(request);
    held_.clear();
}

bool SpriteCache::arrived(const std::string& key, bool take) {
    auto it = std::find_if(arrived_.begin(), arrived_.end(),
                           [&](const MadePicture& m) { return m.key == key; });
    if (it == arrived_.end()) return false;
    if (take) {
        MadePicture made = std::move(*it);
        arrived_.erase(it);
        receive(std::move(made));
    }
    return true;
}

void SpriteCache::beginScene() {
    textures_.beginFrame();
    // Taken after the new frame starts, so textures last used in earlier frames count as another
    // scene's.
    sceneFirstFrame_ = textures_.frame();
}

void SpriteCache::dropOtherScenes() { textures_.dropUnusedSince(sceneFirstFrame_); }

void SpriteCache::beginFrame() {
    textures_.beginFrame();
    for (MadePicture& made : workers_.takeFinished()) arrived_.push_back(std::move(made));
    // At least one a frame, however large.
    for (std::size_t pixels = 0; !arrived_.empty() && pixels < uploadPixelsPerFrame;) {
        if (const SDL_Surface* s = arrived_.front().surface.get())
            pixels += std::size_t(s->w) * s->h;
        receive(std::move(arrived_.front()));
        arrived_.pop_front();
    }
    for (const std::string& note : workers_.takeDiskNotes()) log::warning(note);
}

void SpriteCache::receive(MadePicture made) {
    if (made.request.sourceOnly) return;  // read for the pictures to come; nothing to show
    if (!made.diskNote.empty()) log::warning(made.diskNote);
    if (!made.surface) {
        fail(made.request.asset, made.fault);
        return;
    }
    SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(renderer_, made.surface.get()));
    if (!t) {
        fail(made.request.asset, std::string("cannot be made a texture: ") + SDL_GetError());
        return;
    }
    // An opaque picture is copied, not blended (DrawCommands blends it when faded or turned).
    SDL_SetTextureBlendMode(t.get(), made.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    std::size_t bytes = std::size_t(made.surface->w) * made.surface->h * 4;
    made.surface.reset();  // kept no longer than the disk cache's write of it
    textures_.insert(made.key, std::move(t), bytes);
    latestKey_[standInSlotOf(made.request)] = made.key;
}

SpriteCache::Picture SpriteCache::fail(const std::string& asset, const std::string& why) {
    // A failure is kept per asset, not per size: one failed size gives the placeholder for all
    // until the content root is set again. Only the first insertion logs.
    if (failed_.insert(asset).second)
        log::warning("sprite \"" + asset + "\" " + why + "; drawing a placeholder");
    return {placeholder_, true};
}

}  // namespace eng
