#pragma once
// Checked references. Every scene object and part is Tracked: it owns a slot
// in one process-wide table with a generation that changes when it dies, so a
// Ref to it reads as empty afterwards instead of dangling.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class Tracked {
  public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }

  private:
    std::uint32_t index_;
    std::uint32_t generation_;
};

// Thrown when behaviour code uses an empty reference; the engine catches it
// at the hook boundary and logs it.
class EmptyReference : public std::runtime_error {
  public:
    explicit EmptyReference(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
struct HandleSlot {
    Tracked* target = nullptr;
    std::uint32_t generation = 0;
};
// The process-wide slots, kept by handle.cpp; the lookup is inline because
// every hook the engine runs goes through it.
extern std::vector<HandleSlot> handleSlots;
inline Tracked* resolveHandle(std::uint32_t index, std::uint32_t generation) {
    if (index >= handleSlots.size()) return nullptr;
    const HandleSlot& s = handleSlots[index];
    return s.generation == generation ? s.target : nullptr;
}
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            index_ = target->handleIndex();
            generation_ = target->handleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const std::unique_ptr<U>& target) : Ref(target.get()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr once it is gone.
    T* get() const {
        return generation_ ? static_cast<T*>(detail::resolveHandle(index_, generation_)) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    // Access that throws EmptyReference when the target is gone.
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

  private:
    T& checked() const {
        T* p = get();
        if (!p) throw EmptyReference("empty reference");
        return *p;
    }
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace eng
