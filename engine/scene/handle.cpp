#include "engine/scene/handle.hpp"

#include <vector>

namespace eng {
namespace {
struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 0;
};
struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};
// Inline: every read of a Ref goes through it (the tween service reads one per tween per frame).
inline Table& table() {
    static Table t;
    return t;
}
}  // namespace

Tracked::Tracked() {
    Table& t = table();
    if (t.free.empty()) {
        index_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        index_ = t.free.back();
        t.free.pop_back();
    }
    Slot& s = t.slots[index_];
    s.target = this;
    generation_ = ++s.generation;  // generation 0 is never used: it marks an empty Ref
    if (generation_ == 0) generation_ = ++s.generation;
}

Tracked::~Tracked() {
    Table& t = table();
    Slot& s = t.slots[index_];
    s.target = nullptr;
    ++s.generation;
    if (s.generation == 0) ++s.generation;
    t.free.push_back(index_);
}

Tracked* detail::resolveHandle(std::uint32_t index, std::uint32_t generation) {
    const Table& t = table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.target : nullptr;
}

}  // namespace eng
