// The order of one frame: physics, pointer, start and frame hooks, control
// clicks, delayed calls, routines, tweens, animation events, end-of-frame
// destroys.
#include "engine/animation/animation.hpp"
#include "engine/scene/timed_routine.hpp"
#include "engine/ui/controls.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

TimedRoutine noteNextFrame(std::vector<std::string>& trace, std::string label) {
    co_await NextFrame{};
    trace.push_back(label + ".routine");
}

class FrameOrder : public EngineTest {};

TEST_F(FrameOrder, OneFrameRunsEveryStepInItsPlace) {
    // A frame of 0.02 s is exactly one physics step.
    const float step = Physics::fixedStep;
    camera();
    Probe& p = probed("P");
    p.object().add<Collider3D>();
    auto& button = p.object().add<Button>();
    button.onClick.push_back({Binding::Action::Call, p.object(), "Probe", "Ping", {}});
    Probe& t = probed("T");
    auto& trigger = t.object().add<Collider3D>();
    trigger.isTrigger = true;
    t.object().localPosition = {20, 0, 0};

    // Frame 1: press on P; P asks for a delayed call, a routine, a tween's
    // completion and an animation event, all for frame 2.
    p.actions["onFrame"] = [&](Probe& self) {
        self.actions.erase("onFrame");
        self.callLater("Later", step);
        self.startRoutine(noteNextFrame(trace, "P"));
        w.tweens.start(
            {.target = self.object(), .x = 0, .duration = step, .onComplete = "Tweened"});
        Animation& beat = self.object().add<Animation>();
        beat.clips.push_back({.name = "beat", .length = 1, .events = {{1.5f * step, "Animated"}}});
        beat.play("beat");
    };
    w.input.setPointer({640, 360}, true);
    w.frame(step);
    ASSERT_EQ(p.count("onPointerDown"), 1);

    // Frame 2: T moves onto P, a fresh behaviour S waits to start, the press
    // ends on P's control, and P's frame hook destroys T.
    t.object().localPosition = {0, 0, 0};
    Probe& s = probed("S");
    p.actions["onFrame"] = [&](Probe&) { w.destroy(t.object()); };
    w.input.setPointer({640, 360}, false);
    std::size_t before = trace.size();
    w.frame(step);

    std::vector<std::string> expected = {
        "P.onTriggerEnter(T)",  // 2. physics: enter, then stay in the same step
        "T.onTriggerEnter(P)",
        "P.onTriggerStay(T)",
        "T.onTriggerStay(P)",
        "P.onPointerUp",  // 3. pointer
        "S.onStart",      // 4. start hooks, then frame hooks
        "P.onFrame",
        "S.onFrame",  //    (T is skipped: destroyed by P)
        "P.Ping",     // 5. control click
        "P.Later",    // 6. delayed calls, then routines
        "P.routine",
        "P.Tweened",    // 7. tweens and their completions
        "P.Animated",   // 8. frame systems: an animation's event
        "T.onDisable",  // 9. end-of-frame destroys
    };
    EXPECT_EQ(since(before), expected);
    EXPECT_EQ(w.find("T"), nullptr);
    EXPECT_TRUE(s.started());
}

TEST_F(FrameOrder, FrameHooksRunInSceneOrderDepthFirst) {
    Probe& a = probed("A");
    probed("A1", &a.object());
    probed("A2", &a.object());
    probed("B");
    probe(a.object(), "A-second");
    trace.clear();
    w.frame(frameSeconds);
    EXPECT_EQ(only("A"), (std::vector<std::string>{"A.onStart", "A-second.onStart", "A1.onStart",
                                                   "A2.onStart", "A.onFrame", "A-second.onFrame",
                                                   "A1.onFrame", "A2.onFrame"}));
    EXPECT_EQ(trace.back(), "B.onFrame");
}

TEST_F(FrameOrder, BehavioursAddedDuringFrameHooksStartNextFrame) {
    Probe& a = probed("A");
    Probe* added = nullptr;
    a.actions["onFrame"] = [&](Probe& self) {
        self.actions.erase("onFrame");
        added = &probed("Late");
    };
    w.frame(frameSeconds);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->count("onStart"), 0);
    EXPECT_EQ(added->count("onCreate"), 1);  // creation and enable hooks run at once
    w.frame(frameSeconds);
    EXPECT_EQ(added->count("onStart"), 1);
    EXPECT_EQ(added->count("onFrame"), 1);
}

TEST_F(FrameOrder, ABehaviourActivatedByAStartHookStartsBeforeItsFirstFrameHook) {
    SceneObject& early = w.create("Early");
    early.setActive(false);
    probe(early, "Early");
    Probe& starter = probed("Starter");
    starter.actions["onStart"] = [&](Probe&) { early.setActive(true); };
    frames(1);
    EXPECT_EQ(only("Early"), (std::vector<std::string>{"Early.onCreate", "Early.onEnable"}));
    frames(1);
    EXPECT_EQ(only("Early"), (std::vector<std::string>{"Early.onCreate", "Early.onEnable",
                                                       "Early.onStart", "Early.onFrame"}));
}

TEST_F(FrameOrder, DeactivatedOrDestroyedBeforeTheirTurnAreSkipped) {
    Probe& first = probed("First");
    Probe& off = probed("Off");
    Probe& gone = probed("Gone");
    probed("Child", &gone.object());
    Probe& part = probed("Part");
    frames(1);
    first.actions["onFrame"] = [&](Probe&) {
        off.object().setActive(false);
        w.destroy(gone.object());
        w.destroy(part);
    };
    trace.clear();
    w.frame(frameSeconds);
    // Parts go before objects at the end of the frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"First.onFrame", "Off.onDisable", "Part.onDisable",
                                               "Gone.onDisable", "Child.onDisable"}));
}

}  // namespace
}  // namespace eng::test
