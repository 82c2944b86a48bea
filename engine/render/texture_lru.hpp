#pragma once
// Textures kept by key within a memory budget; the least recently used go first,
// but never one used in the current frame (so a frame that needs more than the
// budget still draws everything, and nothing is made again within a frame).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/render/sdl_ptr.hpp"

namespace eng {

class TextureLru {
  public:
    explicit TextureLru(std::size_t budgetBytes) : budget_(budgetBytes) {}

    // Starts a new frame: what was used before may now be dropped.
    void beginFrame() { ++frame_; }
    // The texture under key (marked as used now), or nullptr.
    SDL_Texture* find(const std::string& key);
    // Keeps a texture of the given size in bytes under key, dropping old ones over budget.
    SDL_Texture* insert(const std::string& key, SdlPtr<SDL_Texture> texture, std::size_t bytes);
    std::size_t size() const { return entries_.size(); }
    // Bytes of the textures kept.
    std::size_t bytes() const { return used_; }
    // The frame now, for dropUnusedSince.
    std::uint64_t frame() const { return frame_; }
    // Drops every texture last used before that frame.
    void dropUnusedSince(std::uint64_t frame);
    // Drops every texture whose key `drop` picks.
    void dropWhere(const std::function<bool(const std::string& key)>& drop);
    void clear();
    // Textures destroyed so far (dropped, replaced or cleared).
    std::uint64_t dropped() const { return dropped_; }

  private:
    struct Entry {
        SdlPtr<SDL_Texture> texture;
        std::size_t bytes;
        std::uint64_t lastFrame;
        std::list<std::string>::iterator place;
    };
    void trim();
    // Drops every entry for which pick(key, entry) holds.
    template <class Pick>
    void dropPicked(Pick pick);

    std::size_t budget_;
    std::size_t used_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t dropped_ = 0;
    std::list<std::string> order_;  // most recently used first
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace eng
