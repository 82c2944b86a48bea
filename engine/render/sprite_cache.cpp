#include "engine/render/sprite_cache.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng {

SpriteCache::SpriteCache(SDL_Renderer* renderer, SDL_Texture* placeholder)
    : renderer_(renderer), placeholder_(placeholder) {
    workers_.setContentRoot(root_);
}

void SpriteCache::setContentRoot(const std::filesystem::path& root) {
    root_ = root;
    workers_.setContentRoot(root);
    textures_.clear();
    failed_.clear();
    latestKey_.clear();
}

PictureRequest SpriteCache::requestFor(const std::string& asset, int width, int height) const {
    if (!isSvgAsset(asset)) return {asset};
    return {asset, std::clamp(width, 1, maxSide), std::clamp(height, 1, maxSide)};
}

SpriteCache::Picture SpriteCache::get(const std::string& asset, int width, int height, Wait wait) {
    if (failed_.count(asset)) return {placeholder_, true};
    PictureRequest request = requestFor(asset, width, height);
    std::string key = request.key();
    if (SDL_Texture* t = textures_.find(key)) return {t};
    if (wait == Wait::No) {
        workers_.request(request);
        auto latest = latestKey_.find(asset);
        SDL_Texture* standIn =
            latest != latestKey_.end() ? textures_.find(latest->second) : nullptr;
        return {standIn, false, standIn != nullptr};
    }
    receive(workers_.waitFor(request));
    if (failed_.count(asset)) return {placeholder_, true};
    return {textures_.find(key)};
}

void SpriteCache::prepare(const std::string& asset, int width, int height) {
    if (failed_.count(asset)) return;
    PictureRequest request = requestFor(asset, width, height);
    if (holding_)
        held_.push_back(std::move(request));
    else if (!textures_.find(request.key()))
        workers_.request(request);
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
    for (const PictureRequest& request : held_)
        if (!textures_.find(request.key())) workers_.request(request);
    held_.clear();
}

void SpriteCache::beginScene() {
    textures_.beginFrame();
    sceneFirstFrame_ = textures_.frame();
}

void SpriteCache::dropOtherScenes() { textures_.dropUnusedSince(sceneFirstFrame_); }

void SpriteCache::beginFrame() {
    textures_.beginFrame();
    for (MadePicture& made : workers_.takeFinished()) receive(std::move(made));
    for (const std::string& note : workers_.takeDiskNotes()) log::warning(note);
}

void SpriteCache::receive(MadePicture made) {
    if (!made.diskNote.empty()) log::warning(made.diskNote);
    if (!made.surface) {
        fail(made.asset, made.fault);
        return;
    }
    SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(renderer_, made.surface.get()));
    if (!t) {
        fail(made.asset, std::string("cannot be made a texture: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    std::size_t bytes = std::size_t(made.surface->w) * made.surface->h * 4;
    made.surface.reset();  // kept no longer than the disk cache's write of it
    textures_.insert(made.key, std::move(t), bytes);
    latestKey_[made.asset] = made.key;
}

SpriteCache::Picture SpriteCache::fail(const std::string& asset, const std::string& why) {
    if (failed_.insert(asset).second)
        log::warning("sprite \"" + asset + "\" " + why + "; drawing a placeholder");
    return {placeholder_, true};
}

}  // namespace eng
