#pragma once
// The window loop's input: once per frame, before World::frame, pump() reads
// SDL's events and feeds Input (pointer in logical pixels, back key, screen
// size, cursor visibility) and Platform (quit).
//
// - One pointer: the mouse's left button, or the first finger down. The
//   events SDL synthesises from the other kind (mouse from touch, touch from
//   mouse) are ignored, so a tap presses once.
// - Input reads the pointer once per frame, so a press and its release that
//   arrive within one frame are handed over in two frames, and a quick tap is
//   never lost; the same holds for the back key.
// - The back key is Android's back (SDL_SCANCODE_AC_BACK), and Escape on desktop.
// - Closing the window quits.
// - Going to the background (Android) is handled in an event filter, which SDL
//   calls inside its event pump before it may block the thread until the app
//   returns: audio is paused and the persist callback runs. Coming back to the
//   foreground restores the audio pause as it was.
#include <SDL_events.h>

#include <deque>
#include <functional>
#include <optional>

#include "engine/core/math.hpp"

struct SDL_Window;

namespace eng {

class Input;
class Platform;

struct SdlEventOptions {
    SDL_Window* window = nullptr;         // fingers are placed on it; none: on the logical size
    Vec2 logicalSize{1280, 720};          // the picture's size in logical pixels
    std::function<Vec2(Vec2)> toLogical;  // window point to logical point; none: unchanged
    std::function<void()> persist;        // saves what must outlive the app going to the background
    // Sees each event first; an event it answers true for is kept from the game (a tool's window).
    std::function<bool(const SDL_Event&)> takes;
};

class SdlEvents {
  public:
    // Sets what must be set before SDL_Init (Android's back key reaches the app).
    static void setHints();

    // Installs the lifecycle filter (one SdlEvents at a time); the destructor removes it.
    // audioPaused is the global audio pause, set while the app is in the background.
    SdlEvents(Input& input, Platform& platform, bool& audioPaused, SdlEventOptions options);
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // Reads the events that arrived since the last call and feeds input and platform.
    void pump();
    // True while the app is in the background: nothing needs drawing.
    bool inBackground() const { return inBackground_; }

  private:
    enum class Holder { None, Mouse, Finger };  // what holds the pointer down
    static constexpr unsigned backKey = 1, escapeKey = 2;

    static int filter(void* self, SDL_Event* event);
    // Applies one event; false when it must wait for the next frame.
    bool apply(const SDL_Event& event);
    bool applyFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    // Moves the pointer, and presses (by holder) or releases it when down is given.
    bool pointerEvent(Vec2 windowPoint, std::optional<bool> down, Holder holder);
    bool backKeyEvent(unsigned key, bool down);
    void enterBackground();
    void enterForeground();

    Input& input_;
    Platform& platform_;
    bool& audioPaused_;
    SdlEventOptions options_;
    std::deque<SDL_Event> waiting_;  // events left for the next frame
    Holder holder_ = Holder::None;
    SDL_FingerID finger_ = 0;                            // the finger that holds the pointer
    unsigned backKeys_ = 0;                              // backKey and escapeKey bits, while held
    bool pointerChanged_ = false, backChanged_ = false;  // in this frame
    std::optional<bool> cursorShown_;
    bool inBackground_ = false;
    bool pausedBeforeBackground_ = false;
};

}  // namespace eng
