#include "engine/render/texture_lru.hpp"

namespace eng {

SDL_Texture* TextureLru::find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    e.lastFrame = frame_;
    // Splicing moves the node without invalidating e.place.
    order_.splice(order_.begin(), order_, e.place);
    return e.texture.get();
}

SDL_Texture* TextureLru::insert(const std::string& key, SdlPtr<SDL_Texture> texture,
                                std::size_t bytes) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        used_ -= it->second.bytes;
        order_.erase(it->second.place);
        entries_.erase(it);
        ++dropped_;
    }
    order_.push_front(key);
    SDL_Texture* raw = texture.get();
    entries_.emplace(key, Entry{std::move(texture), bytes, frame_, order_.begin()});
    used_ += bytes;
    trim();
    return raw;
}

void TextureLru::trim() {
    while (used_ > budget_ && !order_.empty()) {
        auto it = entries_.find(order_.back());
        if (it->second.lastFrame == frame_) return;
        used_ -= it->second.bytes;
        entries_.erase(it);
        order_.pop_back();
        ++dropped_;
    }
}

template <class Pick>
void TextureLru::dropPicked(Pick pick) {
    for (auto it = order_.begin(); it != order_.end();) {
        auto entry = entries_.find(*it);
        if (!pick(entry->first, entry->second)) {
            ++it;
            continue;
        }
        used_ -= entry->second.bytes;
        entries_.erase(entry);
        it = order_.erase(it);
        ++dropped_;
    }
}

void TextureLru::dropWhere(const std::function<bool(const std::string&)>& drop) {
    dropPicked([&](const std::string& key, const Entry&) { return drop(key); });
}

void TextureLru::dropUnusedSince(std::uint64_t frame) {
    dropPicked([&](const std::string&, const Entry& e) { return e.lastFrame < frame; });
}

void TextureLru::clear() {
    dropped_ += entries_.size();
    entries_.clear();
    order_.clear();
    used_ = 0;
}

}  // namespace eng
