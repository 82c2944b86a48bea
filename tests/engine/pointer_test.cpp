// The pointer: press to the topmost control or collider, drag while held,
// release to the pressed object; control clicks and their bindings.
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/controls.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

class Pointer : public EngineTest {
  protected:
    Pointer() { camera(); }
    // Screen point of a world point through the default camera: 720 pixels for 10 units.
    static Vec2 screenOf(Vec2 world) { return {640 + world.x * 72, 360 - world.y * 72}; }

    // An object with a Probe, a sprite and (unless told not to) a unit 2D box collider.
    Probe& target(std::string name, Vec3 at = {0, 0, 0}, bool collider = true) {
        Probe& p = probed(std::move(name));
        p.object().localPosition = at;
        if (collider) p.object().add<Collider2D>();
        p.object().add<Sprite>();
        return p;
    }
    static Binding callOn(SceneObject& o, std::string method, CallArg arg = {}) {
        return {Binding::Action::Call, o, "Probe", std::move(method), std::move(arg)};
    }
    void pointer(Vec2 world, bool down) {
        w.input.setPointer(screenOf(world), down);
        frames(1);
    }
    void tap(Vec2 world) {
        pointer(world, true);
        pointer(world, false);
    }
};

TEST_F(Pointer, PressGoesToTheTopmostOnly) {
    struct Case {
        const char* what;
        bool frontCollider;
        std::function<void(SceneObject& front, SceneObject& back)> arrange;
    };
    const Case cases[] = {
        {"higher sorting order", true,
         [](auto& f, auto&) { f.template get<Sprite>()->sortingOrder = 3; }},
        {"nearer the camera", true, [](auto& f, auto&) { f.localPosition.z = -1; }},
        {"sorting order before depth", true,
         [](auto& f, auto& b) {
             f.template get<Sprite>()->sortingOrder = 1;
             b.localPosition.z = -5;
         }},
        {"a solid collider before a trigger", true,
         [](auto&, auto& b) {
             b.template get<Collider>()->isTrigger = true;
             b.template get<Sprite>()->sortingOrder = 9;
         }},
        {"a control before the world behind it", true,
         [](auto& f, auto& b) {
             f.template add<Button>();  // hit through its collider
             b.template get<Sprite>()->sortingOrder = 9;
             b.localPosition.z = -5;
         }},
        {"a control without a collider, by its sprite's size", false,
         [](auto& f, auto& b) {
             f.template add<Button>();
             b.template get<Sprite>()->sortingOrder = 9;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.clearAll();
        camera();
        trace.clear();
        Probe& back = target("Back");  // made first: it would win a tie
        Probe& front = target("Front", {0.2f, 0.2f, 0}, c.frontCollider);
        c.arrange(front.object(), back.object());
        EXPECT_EQ(w.input.hitTest(screenOf({0.1f, 0.1f})).object.get(), &front.object());
        tap({0.1f, 0.1f});
        EXPECT_EQ(back.count("onPointerDown"), 0);
        EXPECT_EQ(back.count("onPointerUp"), 0);
        // Pointer hooks are for colliders; a control hit by its size gets none.
        EXPECT_EQ(front.count("onPointerDown"), c.frontCollider ? 1 : 0);
    }
}

TEST_F(Pointer, AnyEnabledColliderOfTheObjectCanBeHit) {
    Probe& a = target("A");
    auto& far = a.object().add<Collider2D>();
    far.offset = {3, 0};
    EXPECT_EQ(w.input.hitTest(screenOf({3, 0})).collider.get(), &far);
    a.object().get<Collider>()->setEnabled(false);
    EXPECT_EQ(w.input.hitTest(screenOf({0, 0})).object.get(), nullptr);
    EXPECT_EQ(w.input.hitTest(screenOf({3, 0})).collider.get(), &far);
}

TEST_F(Pointer, ControlScreenRectIsTheAreaThatAnswersAPress) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> arrange;
        Vec2 worldMin, worldMax;  // the expected rectangle, in world units
    };
    const Case cases[] = {
        {"its collider's box, offset and scaled",
         [](SceneObject& o) {
             o.add<Button>();
             auto& box = o.add<Collider2D>();
             box.offset = {1, 0};
             box.size = {2, 1};
             o.localScale = {2, 2, 1};
         },
         {0, -1},
         {4, 1}},
        {"a circle collider's square",
         [](SceneObject& o) {
             o.add<Button>();
             o.add<CircleCollider2D>().radius = 1.5f;
         },
         {-1.5f, -1.5f},
         {1.5f, 1.5f}},
        {"the hit size of a control without a collider",
         [](SceneObject& o) {
             o.add<Button>().hitSize = {3, 1};
         },
         {-1.5f, -0.5f},
         {1.5f, 0.5f}},
        {"a slider's track, under its parent's move",
         [](SceneObject& o) {
             o.add<Slider>().size = {4, 0.5f};
             o.localPosition = {1, 1, 0};
         },
         {-1, 0.75f},
         {3, 1.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& o = w.create(c.what);
        c.arrange(o);
        auto rect = w.input.controlScreenRect(o);
        ASSERT_TRUE(rect);
        // Screen y grows downwards: the world's top is the rectangle's minimum.
        Vec2 min = screenOf({c.worldMin.x, c.worldMax.y}),
             max = screenOf({c.worldMax.x, c.worldMin.y});
        EXPECT_NEAR(rect->min.x, min.x, 0.01f);
        EXPECT_NEAR(rect->min.y, min.y, 0.01f);
        EXPECT_NEAR(rect->max.x, max.x, 0.01f);
        EXPECT_NEAR(rect->max.y, max.y, 0.01f);
    }
    EXPECT_FALSE(w.input.controlScreenRect(target("No control").object()));
}

TEST_F(Pointer, DragEveryFrameWhileHeldThenReleaseToThePressedObjectWhereverThePointerIs) {
    Probe& a = target("A");
    Probe& b = target("B", {4, 2, 0});
    pointer({0, 0}, true);
    EXPECT_EQ(only("A."), (std::vector<std::string>{"A.onCreate", "A.onEnable", "A.onPointerDown",
                                                    "A.onStart", "A.onFrame"}));
    pointer({1, 1}, true);
    pointer({4, 2}, true);
    pointer({4, 2}, true);  // held still: a drag hook all the same
    EXPECT_EQ(a.count("onPointerDrag"), 3);
    pointer({4, 2}, false);  // over B
    EXPECT_EQ(a.count("onPointerUp"), 1);
    EXPECT_TRUE(only("B.onPointer").empty());
    frames(3);
    EXPECT_EQ(a.count("onPointerDrag"), 3);
    EXPECT_FLOAT_EQ(w.input.pointerWorld(0).x, 4);
    (void)b;
}

TEST_F(Pointer, NoReleaseForADeactivatedObjectOrADestroyedBehaviour) {
    Probe& a = target("A");
    pointer({0, 0}, true);
    a.object().setActive(false);
    // A frame passes with the button held while A is inactive. That gives no drag, and activating
    // A again does not bring the press back.
    pointer({0, 0}, true);
    a.object().setActive(true);
    pointer({0, 0}, false);  // back, but the press went with the deactivation
    EXPECT_EQ(a.count("onPointerDrag"), 0);
    EXPECT_EQ(a.count("onPointerUp"), 0);

    Probe& second = probe(a.object(), "A2");
    pointer({0, 0}, true);
    EXPECT_EQ(second.count("onPointerDown"), 1);
    // Only the second behaviour is destroyed. The object and its first probe stay, so the press
    // itself goes on.
    w.destroy(second);
    pointer({0, 0}, true);
    EXPECT_EQ(only("A2.onPointerDrag").size(), 0u);  // being destroyed: no more hooks
    pointer({0, 0}, false);
    // This one release belongs to the second press, as the first press ended without any.
    EXPECT_EQ(a.count("onPointerUp"), 1);
    EXPECT_EQ(only("A2.onPointerUp").size(), 0u);
}

TEST_F(Pointer, ControlClickCallsItsBindingsWithTheirArguments) {
    Probe& handler = probed("Handler");
    SceneObject& ok = w.create("Ok");
    auto& button = ok.add<Button>();
    // With neither collider nor sprite, the hit size alone makes the button pressable. It reaches
    // 1 to the side and 0.5 up, so the tap at (0.9, 0.4) is just inside.
    button.hitSize = {2, 1};
    button.onClick = {callOn(handler.object(), "Count", 7),
                      callOn(handler.object(), "Say", std::string("hi")),
                      callOn(handler.object(), "NoSuchMethod")};
    int heard = 0;
    button.addListener([&] { ++heard; });
    tap({0.9f, 0.4f});
    // Comparing the whole list shows both that the argument arrived and that the method ran just
    // once.
    EXPECT_EQ(only("Handler.C"), (std::vector<std::string>{"Handler.Count(7)"}));
    EXPECT_EQ(only("Handler.Say"), (std::vector<std::string>{"Handler.Say(hi)"}));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(logs.lines.empty());  // a name no behaviour has is ignored silently
}

TEST_F(Pointer, AClickNeedsPressAndReleaseOnTheSameActiveInteractableControl) {
    Probe& handler = probed("Handler");
    SceneObject& ok = w.create("Ok");
    auto& button = ok.add<Button>();
    button.hitSize = {1, 1};
    button.onClick = {callOn(handler.object(), "Ping")};
    struct Case {
        const char* what;
        std::function<void()> act;
        int clicks;
    };
    // The cases share one button, so each must leave it active, enabled and interactable, or the
    // cases after it would get no clicks for the wrong reason.
    const Case cases[] = {
        {"tap",
         [&] {
             tap({0, 0});
         },
         1},
        {"released elsewhere",
         [&] {
             pointer({0, 0}, true);
             pointer({3, 0}, false);
         },
         0},
        {"pressed elsewhere",
         [&] {
             pointer({3, 0}, true);
             pointer({0, 0}, false);
         },
         0},
        {"not interactable",
         [&] {
             button.interactable = false;
             tap({0, 0});
             button.interactable = true;
         },
         0},
        {"made not interactable while held",
         [&] {
             pointer({0, 0}, true);
             button.interactable = false;
             pointer({0, 0}, false);
             button.interactable = true;
         },
         0},
        {"deactivated while held",
         [&] {
             pointer({0, 0}, true);
             // No frame runs between these two calls, so the button looks untouched at the
             // release. The click is still lost, because deactivation itself ends the press.
             ok.setActive(false);
             ok.setActive(true);
             pointer({0, 0}, false);
         },
         0},
        {"button disabled",
         [&] {
             button.setEnabled(false);
             tap({0, 0});
             button.setEnabled(true);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The trace is not cleared between cases, so the clicks of one case are the difference in
        // the count.
        int before = handler.count("Ping");
        c.act();
        EXPECT_EQ(handler.count("Ping") - before, c.clicks);
    }
}

TEST_F(Pointer, ADisabledColliderMakesAControlUnpressable) {
    Probe& behind = target("Behind");
    Probe& handler = probed("Handler");
    SceneObject& ok = w.create("Ok");
    ok.add<Collider2D>().size = {4, 4};
    ok.add<Button>().onClick = {callOn(handler.object(), "Ping")};
    tap({1.5f, 1.5f});  // through its collider, beyond any hit size
    EXPECT_EQ(handler.count("Ping"), 1);
    ok.get<Collider>()->setEnabled(false);
    tap({0, 0});
    EXPECT_EQ(handler.count("Ping"), 1);
    EXPECT_EQ(behind.count("onPointerDown"), 1);  // the press goes to what lies behind
}

TEST_F(Pointer, EngineBindingsShowAndHideObjects) {
    SceneObject& dialog = w.create("Dialog");
    Probe& inside = probed("Inside", &dialog);
    SceneObject& open = w.create("Open");
    open.localPosition = {-3, 0, 0};
    auto& openButton = open.add<Button>();
    openButton.hitSize = {1, 1};
    // Close is a child of the dialog and vanishes with it, so the button that shows the dialog
    // again has to stand outside.
    SceneObject& close = w.create("Close", &dialog);
    auto& closeButton = close.add<Button>();
    closeButton.hitSize = {1, 1};
    // Show and Hide need only the target object; behaviour, method and argument stay empty.
    closeButton.onClick = {{Binding::Action::Hide, dialog, "", "", {}}};
    openButton.onClick = {{Binding::Action::Show, dialog, "", "", {}}};
    // Lets the first awake and enable hooks run, so that clearing the trace leaves only what the
    // taps cause.
    frames(1);
    trace.clear();
    tap({0, 0});
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(trace.back(), "Inside.onDisable");
    tap({0, 0});  // nothing there now
    tap({-3, 0});
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_EQ(inside.count("onEnable"), 1);  // the trace was cleared after the first
}

TEST_F(Pointer, ClicksRunAfterTheFrameHooksSoTheirEffectShowsFromTheNextFrame) {
    Probe& watcher = probed("Watcher");
    SceneObject& ok = w.create("Ok");
    ok.add<Button>().hitSize = {1, 1};
    ok.get<Button>()->onClick = {callOn(watcher.object(), "Ping")};
    pointer({0, 0}, true);
    w.input.setPointer(screenOf({0, 0}), false);
    std::size_t before = trace.size();
    w.frame(frameSeconds);
    EXPECT_EQ(since(before), (std::vector<std::string>{"Watcher.onFrame", "Watcher.Ping"}));
}

// What a drag is to the pointer: it moves its object while held.
struct Carried : Behaviour {
    bool movesWithPointer() const override { return true; }
};

TEST_F(Pointer, APickedUpObjectSoundsWhileHeldAndALoopStopsOnRelease) {
    SceneObject& tool = target("Tool", {0, 0, 0}).object();
    tool.add<Carried>();
    AudioSource& scrape = tool.add<AudioSource>();
    scrape.clip = "scrape.ogg";
    scrape.loop = true;
    SceneObject& brick = target("Brick", {3, 0, 0}).object();
    brick.add<Carried>();
    AudioSource& clack = brick.add<AudioSource>();
    clack.clip = "clack.ogg";

    pointer({0, 0}, true);
    EXPECT_TRUE(scrape.isPlaying());
    // Carried has no code that moves the tool, so the pointer is now off its box. The loop goes on
    // because the press is held, not because of where the pointer is.
    pointer({2, 2}, true);
    EXPECT_TRUE(scrape.isPlaying()) << "a loop lasts while the object is held";
    pointer({2, 2}, false);
    EXPECT_FALSE(scrape.isPlaying());

    pointer({3, 0}, true);
    pointer({3, 0}, false);
    EXPECT_TRUE(clack.isPlaying()) << "a one-shot plays out after the release";
}

TEST_F(Pointer, AnObjectThatNothingMovesIsPressedSilently) {
    Probe& stone = target("Stone", {0, 0, 0});
    AudioSource& clack = stone.object().add<AudioSource>();
    clack.clip = "clack.ogg";
    pointer({0, 0}, true);
    EXPECT_FALSE(clack.isPlaying()) << "it cannot be moved yet: no pick-up sound";
    EXPECT_EQ(stone.count("onPointerDown"), 1) << "its behaviours still hear the press";
    pointer({0, 0}, false);

    // The part is added between presses, and the next press takes it into account.
    Carried& drag = stone.object().add<Carried>();
    pointer({0, 0}, true);
    EXPECT_TRUE(clack.isPlaying()) << "once something moves it, it is picked up";
    pointer({0, 0}, false);
    drag.setEnabled(false);
    // The one-shot from the last press may still be sounding. Stopping it makes the check below
    // speak for the new press alone.
    clack.stop();
    pointer({0, 0}, true);
    EXPECT_FALSE(clack.isPlaying()) << "a disabled drag picks nothing up";
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A tree drawn over the scene (a pause card, a tutorial overlay) with an
// object under its own camera.
class PointerLayers : public Pointer {
  protected:
    PointerLayers() {
        SceneObject& eye = overlay.create("OverlayCamera");
        eye.localPosition = {0, 0, -10};
        eye.add<Camera>();
        card = &probe(overlay.create("Card"), "Card");
        card->object().add<Collider2D>();
    }
    ~PointerLayers() override { w.input.removeLayer(overlay); }

    SceneTree overlay;
    Probe* card = nullptr;
};

TEST_F(PointerLayers, AFurtherLayerIsOneRegistrationAndOwnsItsPressUntilTheRelease) {
    Probe& below = target("Below");
    w.input.addLayer(overlay, nullptr);

    pointer({0, 0}, true);
    pointer({3, 3}, true);  // off the card, over nothing
    pointer({3, 3}, false);
    EXPECT_EQ(card->count("onPointerDown"), 1);
    EXPECT_EQ(card->count("onPointerDrag"), 1);
    EXPECT_EQ(card->count("onPointerUp"), 1) << "the layer that took the press keeps it";
    EXPECT_EQ(below.count("onPointerDown"), 0) << "the scene behind the card gets nothing";

    card->object().setActive(false);
    tap({0, 0});
    EXPECT_EQ(below.count("onPointerDown"), 1) << "with nothing of the layer there, the scene's";
}

TEST_F(PointerLayers, ALayerThatTakesEveryPressEndsAPressHeldBelowIt) {
    Probe& below = target("Below", {2, 0, 0});
    bool holding = false;
    w.input.addLayer(overlay, nullptr, [&] { return holding; });
    pointer({2, 0}, true);
    holding = true;
    pointer({2, 0}, true);
    pointer({2, 0}, false);
    EXPECT_EQ(below.count("onPointerDown"), 1);
    EXPECT_EQ(below.count("onPointerUp"), 0) << "the press ended when the layer took every press";
    EXPECT_EQ(below.count("onPointerDrag"), 0);

    tap({2, 0});
    EXPECT_EQ(below.count("onPointerDown"), 1) << "a press on nothing of the layer is its own too";
}

TEST_F(PointerLayers, WhatLiesUnderAPointIsListedInTheOrderPressesTryIt) {
    target("Solid");
    Probe& trigger = target("Trigger");
    trigger.object().get<Collider2D>()->isTrigger = true;
    bool holding = false;
    w.input.addLayer(overlay, nullptr, [&] { return holding; });
    SceneTree top;  // a layer over everything, as the inspector's
    w.input.addLayer(top, nullptr, [] { return true; });
    auto names = [&] {
        std::vector<std::string> out;
        for (const Input::Hit& h : w.input.hitsBelow(top, screenOf({0, 0})))
            out.push_back(h.object->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Card", "Solid", "Trigger"}));
    EXPECT_EQ(w.input.hitsBelow(overlay, screenOf({0, 0})).size(), 2u)
        << "the scene's, under the card";
    holding = true;
    EXPECT_EQ(names(), (std::vector<std::string>{"Card"}))
        << "a layer that takes every press hides the rest";
    w.input.removeLayer(top);
}

}  // namespace
}  // namespace eng::test
