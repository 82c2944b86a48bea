#include "engine/platform/sdl_events.hpp"

#include <SDL.h>

#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"

namespace eng {

void SdlEvents::setHints() { SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"); }

SdlEvents::SdlEvents(Input& input, Platform& platform, bool& audioPaused, SdlEventOptions options)
    : input_(input), platform_(platform), audioPaused_(audioPaused), options_(std::move(options)) {
    SDL_SetEventFilter(&SdlEvents::filter, this);
}

SdlEvents::~SdlEvents() {
    SDL_EventFilter current = nullptr;
    void* owner = nullptr;
    // Another owner may have installed its own filter since; only this object's is removed.
    if (SDL_GetEventFilter(&current, &owner) && owner == this) SDL_SetEventFilter(nullptr, nullptr);
}

// --- Lifecycle ------------------------------------------------------------------

int SdlEvents::filter(void* self, SDL_Event* event) {
    auto* events = static_cast<SdlEvents*>(self);
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            events->enterBackground();
            // Returning 0 keeps the event out of SDL's queue, since it has been dealt with here; 1
            // lets it in for pump.
            return 0;
        case SDL_APP_DIDENTERFOREGROUND:
            events->enterForeground();
            return 0;
        default:
            return 1;
    }
}

void SdlEvents::enterBackground() {
    // A repeated notice would save the pause set here as the earlier state, and the audio would
    // then stay paused on return.
    if (inBackground_) return;
    inBackground_ = true;
    pausedBeforeBackground_ = audioPaused_;
    audioPaused_ = true;
    if (options_.persist) options_.persist();
}

void SdlEvents::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    // A game that had paused its audio itself stays paused.
    audioPaused_ = pausedBeforeBackground_;
}

// --- Frame ----------------------------------------------------------------------

void SdlEvents::pump() {
    pointerChanged_ = backChanged_ = false;
    input_.setScreenSize(options_.logicalSize);
    std::deque<SDL_Event> events = std::move(waiting_);
    waiting_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!options_.takes || !options_.takes(event)) events.push_back(event);
    while (!events.empty() && apply(events.front())) events.pop_front();
    waiting_ = std::move(events);

    bool visible = input_.cursorVisible();
    if (cursorShown_ != visible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = visible;
    }
}

bool SdlEvents::apply(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            platform_.quit();
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) platform_.quit();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events SDL makes from touches are ignored: the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            // While a finger holds the pointer, a mouse button can neither move nor release it.
            if (holder_ == Holder::Finger) return true;
            return pointerEvent({float(e.button.x), float(e.button.y)},
                                e.type == SDL_MOUSEBUTTONDOWN, Holder::Mouse);
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || holder_ == Holder::Finger) return true;
            return pointerEvent({float(e.motion.x), float(e.motion.y)}, std::nullopt,
                                Holder::Mouse);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return applyFinger(e.tfinger, e.type);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) return backKeyEvent(backKey, down);
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE && !platform_.isAndroid())
                return backKeyEvent(escapeKey, down);
            return true;
        }
        default:
            return true;
    }
}

bool SdlEvents::applyFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // Touch events SDL makes from the mouse are ignored: the mouse events carry them.
    if (f.touchId == SDL_MOUSE_TOUCHID || holder_ == Holder::Mouse) return true;
    // The first finger down is the pointer until it lifts; other fingers are ignored.
    bool first = type == SDL_FINGERDOWN && holder_ == Holder::None;
    bool holding = holder_ == Holder::Finger && f.fingerId == finger_;
    if (!first && !holding) return true;
    // SDL gives finger positions as fractions of the window, so x = 0.5 in a window 800 wide
    // becomes 400.
    Vec2 size = options_.logicalSize;
    if (options_.window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(options_.window, &w, &h);
        size = {float(w), float(h)};
    }
    // Stays empty for motion, which moves the pointer without pressing or releasing it.
    std::optional<bool> down;
    if (type != SDL_FINGERMOTION) down = type == SDL_FINGERDOWN;
    if (!pointerEvent({f.x * size.x, f.y * size.y}, down, Holder::Finger)) return false;
    // Set only once the press is accepted. A refused press comes back next frame with holder_
    // still None, and so counts as a first finger again.
    if (first) finger_ = f.fingerId;
    return true;
}

bool SdlEvents::pointerEvent(Vec2 windowPoint, std::optional<bool> down, Holder holder) {
    // A press while already down, or a release while already up, is just a move. Down, up, down
    // arriving together take three frames: the first down is applied, the up is refused and holds
    // back the second down, and each later frame lets one more through.
    if (down && *down != (holder_ != Holder::None)) {
        // Input reads the pointer once a frame: a second change waits for the next.
        if (pointerChanged_) return false;
        pointerChanged_ = true;
        holder_ = *down ? holder : Holder::None;
    }
    Vec2 logical = options_.toLogical ? options_.toLogical(windowPoint) : windowPoint;
    input_.setPointer(logical, holder_ != Holder::None);
    return true;
}

bool SdlEvents::backKeyEvent(unsigned key, bool down) {
    // Each key has its own bit, so two held keys act as one back key. With both down the value is
    // 3; letting go of backKey leaves 2, still nonzero, and Input sees the release only when
    // escapeKey is up too. Only a step between zero and nonzero uses up the frame's one change.
    unsigned keys = down ? backKeys_ | key : backKeys_ & ~key;
    if ((keys != 0) != (backKeys_ != 0)) {
        if (backChanged_) return false;
        backChanged_ = true;
    }
    backKeys_ = keys;
    input_.setBackKey(backKeys_ != 0);
    return true;
}

}  // namespace eng
