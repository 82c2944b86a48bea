// The window loop's input fed from synthetic SDL events: one pointer from the
// mouse or the first finger, quick taps over two frames, the back key, quit,
// and the app going to the background and back.
#include "engine/platform/sdl_events.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl_links.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/world.hpp"

namespace {

class SdlEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Just the event system is started, with no window, so finger positions have to be placed
        // on the logical size given in the options.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events that SDL queued while starting would otherwise reach the first pump and mix with
        // those of the test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        eng::SdlEventOptions options;
        options.logicalSize = {1280, 720};
        // Halving is easy to tell from no mapping or a double one: 40 must come out as 20, not 40
        // or 10.
        options.toLogical = [](eng::Vec2 p) { return p * 0.5f; };
        options.persist = [this] { ++persisted; };
        // The handler works on the world's input, platform and audio flag, so the world has to
        // live longer than it does.
        events = std::make_unique<eng::SdlEvents>(world.input, world.platform, world.audioPaused,
                                                  options);
    }
    void TearDown() override {
        // The handler is let go while SDL is still running, since it is hooked into SDL's event
        // system.
        events.reset();
        SDL_Quit();
    }

    // SDL copies the event, so a local will do. It returns 1 when the event was queued, 0 when a
    // filter dropped it and a negative number on an error, so a dropped event is accepted. A
    // failed ASSERT here leaves this helper, not the test.
    static void push(SDL_Event e) { ASSERT_GE(SDL_PushEvent(&e), 0) << SDL_GetError(); }
    // The last argument names the mouse: 0 stands for a real one, while SDL_TOUCH_MOUSEID marks
    // events that SDL makes out of touches.
    static void mouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // Finger positions are fractions of the window from 0 to 1, not pixels. SDL_MOUSE_TOUCHID as
    // the touch device marks events that SDL makes out of the mouse.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Just the scancode is filled in and the key symbol stays 0, so these tests work for a handler
    // that goes by scancode.
    static void key(bool down, SDL_Scancode code) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    static void event(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }

    // Pumps one frame and records what Input saw, counting presses.
    void frame() {
        events->pump();
        bool down = world.input.pointerDown();
        // Counts the change from up to down, so a press held over several frames is one press, and
        // two presses with no frame up between them would also be one.
        if (down && !wasDown) ++presses;
        wasDown = down;
    }

    eng::World world;
    // Declared after the world, so that even without TearDown it would be destroyed before it.
    std::unique_ptr<eng::SdlEvents> events;
    int persisted = 0;
    int presses = 0;
    bool wasDown = false;
};

TEST_F(SdlEventsTest, MousePressDragAndRelease) {
    // A move with no button held still moves the pointer: (40, 20) is halved to (20, 10).
    mouseMotion(40, 20);
    frame();
    EXPECT_FALSE(world.input.pointerDown());
    EXPECT_EQ(world.input.pointerPosition(), eng::Vec2(20, 10)) << "positions go through toLogical";
    EXPECT_EQ(world.input.screenSize(), eng::Vec2(1280, 720));

    mouseButton(true, 100, 50);
    frame();
    EXPECT_TRUE(world.input.pointerDown());
    EXPECT_EQ(world.input.pointerPosition(), eng::Vec2(50, 25));

    mouseMotion(120, 60);
    // Two moves in one frame: the last one counts, and (140, 80) is halved to (70, 40).
    mouseMotion(140, 80);
    frame();
    EXPECT_TRUE(world.input.pointerDown());
    EXPECT_EQ(world.input.pointerPosition(), eng::Vec2(70, 40));

    // The release carries a position of its own, which the pointer takes on as it goes up.
    mouseButton(false, 160, 90);
    frame();
    EXPECT_FALSE(world.input.pointerDown());
    EXPECT_EQ(world.input.pointerPosition(), eng::Vec2(80, 45));
    EXPECT_EQ(presses, 1);
}

TEST_F(SdlEventsTest, TouchAndItsSyntheticMouseEventsGiveOnePress) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    // The position is far from the finger's, so if this event were used the pointer would be seen
    // at (499.5, 499.5).
    mouseButton(true, 999, 999, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_TRUE(world.input.pointerDown());
    // Without a window, fingers are placed on the logical size: (640, 180), then toLogical halves
    // it.
    EXPECT_EQ(world.input.pointerPosition(), eng::Vec2(320, 90));

    finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f);
    mouseMotion(999, 999, SDL_TOUCH_MOUSEID);
    frame();
    // 0.75 of 1280 is 960 and 0.5 of 720 is 360, then both are halved.
    EXPECT_EQ(world.input.pointerPosition(), eng::Vec2(480, 180));

    finger(SDL_FINGERUP, 7, 0.75f, 0.5f);
    mouseButton(false, 999, 999, SDL_TOUCH_MOUSEID);
    frame();
    // A second frame after the release gives a press from the extra mouse events time to appear
    // before the count is checked.
    frame();
    EXPECT_FALSE(world.input.pointerDown());
    EXPECT_EQ(world.input.pointerPosition(), eng::Vec2(480, 180));
    EXPECT_EQ(presses, 1);
}

TEST_F(SdlEventsTest, OnlyTheFirstFingerIsThePointer) {
    finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    frame();
    finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
    finger(SDL_FINGERUP, 2, 0.8f, 0.8f);
    frame();
    EXPECT_TRUE(world.input.pointerDown()) << "a second finger lifting releases nothing";
    // The first finger's 0.1 of 1280 and 720 is (128, 72), halved to (64, 36). The second finger
    // would have put the pointer at (512, 288).
    EXPECT_EQ(world.input.pointerPosition(), eng::Vec2(64, 36));
    finger(SDL_FINGERUP, 1, 0.2f, 0.2f);
    frame();
    EXPECT_FALSE(world.input.pointerDown());
    EXPECT_EQ(presses, 1);
}

TEST_F(SdlEventsTest, TouchEventsMadeFromTheMouseAreIgnored) {
    mouseButton(true, 100, 100);
    // Taken as a finger, this would move the pointer to (320, 180), away from the mouse at (50,
    // 50).
    finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    frame();
    EXPECT_EQ(world.input.pointerPosition(), eng::Vec2(50, 50));
    mouseButton(false, 100, 100);
    finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    frame();
    EXPECT_FALSE(world.input.pointerDown());
    EXPECT_EQ(presses, 1);
}

// A press and its release in one pump would cancel out for code that looks at the pointer once a
// frame, so the handler holds later changes back for the following frames.
TEST_F(SdlEventsTest, QuickTapWithinOneFrameIsSeenOverTwoFrames) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the taps use static helpers and capture
        // nothing.
        void (*tap)();
    };
    const Case cases[] = {
        {"mouse", [] { mouseButton(true, 10, 10), mouseButton(false, 10, 10); }},
        {"finger",
         [] { finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 3, 0.5f, 0.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends with the pointer up, so the count is all that has to be set back for the
        // next.
        presses = 0;
        c.tap();
        // Both taps are queued before the first pump. Their four changes are spread over four
        // frames: down, up, down, up.
        c.tap();
        frame();
        EXPECT_TRUE(world.input.pointerDown());
        frame();
        EXPECT_FALSE(world.input.pointerDown());
        frame();
        frame();
        EXPECT_FALSE(world.input.pointerDown());
        EXPECT_EQ(presses, 2) << "two taps in one frame are two presses";
    }
}

TEST_F(SdlEventsTest, BackKeyIsHeldUntilReleased) {
    key(true, SDL_SCANCODE_AC_BACK);
    frame();
    EXPECT_TRUE(world.input.backKeyHeld());
    frame();
    EXPECT_TRUE(world.input.backKeyHeld());
    key(false, SDL_SCANCODE_AC_BACK);
    frame();
    EXPECT_FALSE(world.input.backKeyHeld());

    key(true, SDL_SCANCODE_AC_BACK);
    key(false, SDL_SCANCODE_AC_BACK);
    frame();
    // As with the pointer, the release waits for the next frame, so a game that looks once a frame
    // does not miss the key.
    EXPECT_TRUE(world.input.backKeyHeld()) << "a quick press is held for one frame";
    frame();
    EXPECT_FALSE(world.input.backKeyHeld());

    key(true, SDL_SCANCODE_A);
    frame();
    EXPECT_FALSE(world.input.backKeyHeld());
}

TEST_F(SdlEventsTest, EscapeIsTheBackKeyOnDesktopOnly) {
    world.platform.identity = eng::PlatformId::Desktop;
    key(true, SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_TRUE(world.input.backKeyHeld());
    // Let go before the platform changes, so that the key held on the desktop cannot be mistaken
    // for one accepted below.
    key(false, SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_FALSE(world.input.backKeyHeld());

    // The identity changes after the handler was made, so it has to be looked up when the key
    // arrives and not stored at construction.
    world.platform.identity = eng::PlatformId::Android;
    key(true, SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_FALSE(world.input.backKeyHeld());
}

TEST_F(SdlEventsTest, QuitAndWindowCloseQuit) {
    frame();
    EXPECT_FALSE(world.platform.quitRequested());
    event(SDL_QUIT);
    frame();
    EXPECT_TRUE(world.platform.quitRequested());

    // The first world has already been asked to quit and would pass the second check for nothing,
    // so the window's close event gets a fresh one.
    eng::World other;
    // Emptied first because a plain assignment would build the new handler while the old one still
    // existed.
    events.reset();
    // Default options carry no window, mapping or persist function, and pumping has to work
    // without them.
    events = std::make_unique<eng::SdlEvents>(other.input, other.platform, other.audioPaused,
                                              eng::SdlEventOptions{});
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);
    events->pump();
    EXPECT_TRUE(other.platform.quitRequested());
    // The second world is a local and is gone before TearDown runs, so the handler that refers to
    // it has to go first.
    events.reset();
}

TEST_F(SdlEventsTest, BackgroundPausesAudioPersistsAndForegroundRestores) {
    // Both starting states are tried because coming back must restore what the game had set, not
    // simply turn the sound on.
    for (bool pausedByGame : {false, true}) {
        SCOPED_TRACE(pausedByGame ? "game had paused audio" : "audio playing");
        persisted = 0;
        world.audioPaused = pausedByGame;
        event(SDL_APP_WILLENTERBACKGROUND);
        // The filter acts as the event is sent, before any pump: the system may give no more time.
        EXPECT_TRUE(world.audioPaused);
        EXPECT_EQ(persisted, 1);
        EXPECT_TRUE(events->inBackground());
        event(SDL_APP_DIDENTERFOREGROUND);
        // The return to the foreground also acts as the event is sent, with no pump before this
        // check.
        EXPECT_EQ(world.audioPaused, pausedByGame);
        EXPECT_FALSE(events->inBackground());
        frame();
        // Pumping afterwards must not handle the same change again and save a second time.
        EXPECT_EQ(persisted, 1);
    }
}

TEST_F(SdlEventsTest, CursorFollowsInput) {
    // Hidden first because SDL starts with the cursor shown; the other order could pass without
    // any change being made.
    world.input.setCursorVisible(false);
    frame();
    // SDL_QUERY reads the cursor's state and leaves it as it is.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    world.input.setCursorVisible(true);
    frame();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// Through a real window whose size differs from the picture's, wired as the
// game wires it: mouse and finger events must reach Input in the letterboxed
// picture's pixels, mapped once (a second mapping puts every click elsewhere).
TEST(SdlEventsWindow, PointsInAResizedWindowLandOnThePictureOnce) {
    const eng::Vec2 logical{1280, 720};
    auto renderer = eng::Renderer::createWindowed("pointer", int(logical.x), int(logical.y));
    // Stops the test if no window could be made, before the renderer is used.
    ASSERT_NE(renderer, nullptr);
    SDL_Window* window = renderer->window();
    eng::World world;
    // Declared last, so it is destroyed before the world and the renderer that it refers to.
    eng::SdlEvents events(
        world.input, world.platform, world.audioPaused,
        {window, logical, [&](eng::Vec2 p) { return renderer->toLogical(p); }, {}});
    const eng::Vec2 targets[] = {{320, 180}, {1000, 600}};
    // The picture is 16:9. 800x600 and 480x700 leave bars above and below, 1280x400 at the sides,
    // and 1280x720 none.
    const eng::Vec2 windowSizes[] = {{800, 600}, {1280, 400}, {480, 700}, {1280, 720}};
    for (eng::Vec2 size : windowSizes) {
        SDL_SetWindowSize(window, int(size.x), int(size.y));
        // Lets SDL take in the new size; the events this brings are then dropped so that the pumps
        // below see just the test's own.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        float scale = std::min(size.x / logical.x, size.y / logical.y);
        // The space left over, split evenly between the two sides. For 800x600 the scale is 0.625,
        // the picture 800x450 and the bars (0, 75).
        eng::Vec2 bars = (size - logical * scale) * 0.5f;
        for (eng::Vec2 target : targets) {
            SCOPED_TRACE(testing::Message()
                         << size.x << "x" << size.y << " at " << target.x << "," << target.y);
            // The way back from picture to window: in 800x600 the target (320, 180) lies at (200,
            // 187.5).
            eng::Vec2 at = bars + target * scale;
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            // Mouse positions are whole pixels, so up to half a window pixel is lost. At the
            // smallest scale, 480 / 1280 = 0.375, that is about 1.3 picture pixels, which the
            // tolerance of 3 covers.
            e.button.x = int(std::lround(at.x));
            e.button.y = int(std::lround(at.y));
            ASSERT_GE(SDL_PushEvent(&e), 0);
            events.pump();
            eng::Vec2 seen = world.input.pointerPosition();
            EXPECT_NEAR(seen.x, target.x, 3) << "mouse";
            EXPECT_NEAR(seen.y, target.y, 3) << "mouse";
            // The mouse lets go before the finger comes down, so that the pointer is free for the
            // finger to take.
            e.type = SDL_MOUSEBUTTONUP;
            e.button.state = SDL_RELEASED;
            ASSERT_GE(SDL_PushEvent(&e), 0);
            events.pump();

            SDL_Event f{};
            f.type = SDL_FINGERDOWN;
            f.tfinger.touchId = 1;
            f.tfinger.fingerId = 1;
            f.tfinger.windowID = SDL_GetWindowID(window);
            // The fraction is of the whole window with its bars, not of the picture: (200, 187.5)
            // in 800x600 gives (0.25, 0.3125).
            f.tfinger.x = at.x / size.x;
            f.tfinger.y = at.y / size.y;
            ASSERT_GE(SDL_PushEvent(&f), 0);
            events.pump();
            seen = world.input.pointerPosition();
            EXPECT_NEAR(seen.x, target.x, 3) << "finger";
            EXPECT_NEAR(seen.y, target.y, 3) << "finger";
            // Lifted at the end of the turn, or the next target would start with a finger still
            // down.
            f.type = SDL_FINGERUP;
            ASSERT_GE(SDL_PushEvent(&f), 0);
            events.pump();
        }
    }
}

TEST(SdlEventsLinks, OnlyWebAndStoreLinksAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"market://details?id=org.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"https://example.org/a b", false},
        {"https:", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::isOpenableLink(c.url), c.openable) << c.url;
}

}  // namespace
