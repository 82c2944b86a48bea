#include "engine/scene/handle.hpp"

namespace eng {

// Both are constant-initialised, so they exist before any object and outlive every one.
constinit std::vector<detail::HandleSlot> detail::handleSlots;
namespace {
constinit std::vector<std::uint32_t> freeSlots;
}  // namespace

Tracked::Tracked() {
    auto& slots = detail::handleSlots;
    if (freeSlots.empty()) {
        index_ = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    } else {
        index_ = freeSlots.back();
        freeSlots.pop_back();
    }
    detail::HandleSlot& s = slots[index_];
    s.target = this;
    generation_ = ++s.generation;  // generation 0 is never used: it marks an empty Ref
    if (generation_ == 0) generation_ = ++s.generation;
}

Tracked::~Tracked() {
    detail::HandleSlot& s = detail::handleSlots[index_];
    s.target = nullptr;
    ++s.generation;
    if (s.generation == 0) ++s.generation;
    freeSlots.push_back(index_);
}

}  // namespace eng
