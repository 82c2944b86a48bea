#pragma once
// Pictures of sprite assets as textures. An SVG is rasterised once at each
// pixel size it is drawn, so it stays crisp at any size; a PNG is loaded once.
// Pictures are made on background threads (PictureWorkers), or in slices of
// the frames where there are none: the render thread asks for them ahead
// (prepare) or as it draws, and makes a texture of each once it is finished.
// Assets resolve inside the content folder only. A missing, unreadable, refused
// or too costly asset gives the placeholder, and its path is logged once.
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/picture_tiles.hpp"
#include "engine/render/picture_workers.hpp"
#include "engine/render/sdl_ptr.hpp"
#include "engine/render/texture_lru.hpp"

namespace eng {

class SpriteCache {
  public:
    // placeholder: drawn for assets that cannot be shown (owned by the caller).
    SpriteCache(SDL_Renderer* renderer, SDL_Texture* placeholder);

    // Drops every picture made and every file read: the next draw reads them
    // from the content folder again (it was set anew).
    void forgetAll();
    // Keeps rasterised SVGs in this disk cache too (none by default).
    void setDiskCache(std::shared_ptr<PictureDiskCache> cache) {
        workers_.setDiskCache(std::move(cache));
    }

    struct Picture {
        // Null when not finished yet and no other size of it is at hand (only when not waiting).
        SDL_Texture* texture = nullptr;
        bool placeholder = false;
        bool standIn =
            false;  // another size of the picture, drawn scaled until this one is finished
    };
    // Whether get() waits for a picture that is not finished, or gives none for now.
    enum class Wait { Yes, No };
    // How an asset drawn at width x height pixels is cut into tiles within
    // the texture limit: an SVG larger than the limit is drawn as several,
    // anything else whole.
    TileGrid tiles(const std::string& asset, int width, int height) const;
    // The picture (one tile of it: see tiles(); 0, 0 for one drawn whole) of an asset for drawing
    // at width x height pixels.
    Picture get(const std::string& asset, int width, int height, Wait wait = Wait::Yes,
                TileIndex tile = {});
    // Drops the pictures asked for and not being made yet: what was to be drawn
    // is not any more (another scene took its place). Held requests, a later
    // scene's, stay.
    void dropRequests() { workers_.dropQueued(); }
    // Starts making that picture in the background, unless it is made already.
    void prepare(const std::string& asset, int width, int height, TileIndex tile = {});
    // Starts what can be made of a picture before the size it is drawn at is
    // known: a bitmap whole, an SVG's file read and checked.
    void readAhead(const std::string& asset);
    // While held, prepare() keeps its requests back until releaseHeld(): the
    // pictures of a later scene, queued behind those a draw asks for.
    void holdRequests(bool hold) { holding_ = hold; }
    void releaseHeld();
    // Makes the asset's pictures afresh from its file when next drawn (the file changed).
    void forget(const std::string& asset);
    // Textures destroyed so far.
    std::uint64_t texturesDropped() const { return textures_.dropped(); }
    // Pictures asked for that are not textures yet.
    std::size_t pending() const { return workers_.outstanding() + arrived_.size(); }
    // Pictures get() gave without waiting that were not finished (left out or
    // stood in for by another size), so far: a frame that adds none is whole.
    std::uint64_t picturesMissed() const { return missed_; }
    // Without picture threads, makes pictures asked for until budget has passed.
    void makeFor(std::chrono::steady_clock::duration budget) { workers_.makeFor(budget); }
    // Starts a frame of drawing: textures used in it are kept until the next, and
    // pictures finished since the last frame become textures, up to a number of
    // pixels a frame (the rest in the next frames), so that a scene's pictures
    // read back together do not lengthen one frame by all their uploads.
    void beginFrame();
    // A new scene is drawn from the next frame on. The pictures prepared or
    // drawn from here on are its own; dropOtherScenes() lets the others go,
    // called once its first frame's pictures are asked for, so that the old
    // scene's are freed before the new one's arrive, not beside them.
    void beginScene();
    void dropOtherScenes();

    // Bytes of sprite textures kept: a level of the game at 1280 x 720 holds
    // about 15 MB of pictures, a full-HD window about 34. On a renderer that
    // draws on the processor a quarter of it holds the turned copies of
    // pictures (TurnedPictures), the rest the pictures.
    static constexpr std::size_t textureBudget = 64u << 20;
    static constexpr std::size_t turnedBudget = textureBudget / 4;

    // Largest side of a picture as drawn, all its tiles together, in pixels.
    static constexpr int maxSide = 16384;
    // Largest side of one tile, within what every renderer holds as one texture.
    int tileLimit() const { return tileLimit_; }

  private:
    PictureRequest requestFor(const std::string& asset, int width, int height,
                              TileIndex tile) const;
    // Queues a request, or holds it while requests are held.
    void ask(PictureRequest request);
    // Queues it unless its picture is made or finished already.
    void askNow(const PictureRequest& request);
    // Where another size of the same picture (or of the same tile) is kept.
    static std::string standInSlot(const std::string& asset, TileGrid grid, TileIndex tile);
    std::string standInSlotOf(const PictureRequest& request) const;
    // Makes a texture of a finished picture, or records why there is none.
    void receive(MadePicture made);
    // Whether the picture is finished and waits for its texture; with take, makes it now.
    bool arrived(const std::string& key, bool take);
    Picture fail(const std::string& asset, const std::string& why);

    SDL_Renderer* renderer_;
    SDL_Texture* placeholder_;
    int tileLimit_;
    TextureLru textures_;
    std::uint64_t sceneFirstFrame_ = 0;
    bool holding_ = false;
    std::uint64_t missed_ = 0;
    std::vector<PictureRequest> held_;
    std::deque<MadePicture> arrived_;  // finished, not textures yet, in the order they finished
    std::unordered_set<std::string> failed_;
    // standInSlot -> key of the size made last
    std::unordered_map<std::string, std::string> latestKey_;
    PictureWorkers workers_;
};

}  // namespace eng
