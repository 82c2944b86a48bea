// Empty references and fault containment: a fault stops the hook where it is,
// is logged once naming the behaviour and the member, and the frame goes on.
#include <vector>

#include "engine/scene/timed_routine.hpp"
#include "engine/ui/controls.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

// Holds references as game behaviours do, and uses them in its frame hook.
class Holder : public Behaviour {
  public:
    Ref<SceneObject> target;
    std::vector<int> values{1, 2, 3};
    int index = 0;
    std::vector<std::string> reached;
    void onFrame() override {
        reached.push_back("before");
        std::string name = target->name;
        int v = values.at(index);
        reached.push_back(name + std::to_string(v));
    }
    static void describe(TypeBuilder<Holder>& t) { t.field<&Holder::index>("index"); }
};

// The coroutine keeps a reference to trace, so the vector must outlive it; the fixture declares
// its World last, which destroys it first. The throw comes after the wait, so it happens when the
// scheduler resumes the routine and not inside the startRoutine call.
TimedRoutine throwingRoutine(std::vector<std::string>& trace) {
    trace.push_back("routine.before");
    co_await NextFrame{};
    throw std::runtime_error("routine boom");
    trace.push_back("routine.after");
}

class Faults : public EngineTest {
  protected:
    Faults() { registry().add<Holder>("Holder"); }
};

TEST_F(Faults, EmptyReferenceAndIndexOutOfRangeStopTheHookThereAndTheNextHookRuns) {
    SceneObject& target = w.create("Target");
    Holder& h = w.create("H").add<Holder>();
    h.target = target;
    Probe& next = probed("Next");
    frames(1);
    EXPECT_EQ(h.reached, (std::vector<std::string>{"before", "Target1"}));

    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    std::vector<Case> cases = {
        {"empty reference", [&] { w.destroy(target); }},
        {"index",
         [&] {
             h.target = h.object();
             h.index = 3;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        frames(1);  // an end-of-frame destroy empties the reference
        h.reached.clear();
        logs.lines.clear();
        int nextUpdates = next.count("onFrame");
        frames(1);
        EXPECT_EQ(h.reached, (std::vector<std::string>{"before"}));  // what ran before stays done
        EXPECT_EQ(logs.count({"fault in Holder.onFrame", "\"H\""}), 1u)
            << ::testing::PrintToString(logs.lines);
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(next.count("onFrame"), nextUpdates + 1);
    }
}

TEST_F(Faults, EveryKindOfCallIntoABehaviourIsContained) {
    struct Case {
        const char* member;  // as the log line names it
        const char* hook;    // as the probe's trace names it
        std::function<void(Probe& bad)> provoke;
    };
    std::vector<Case> cases = {
        {"Probe.onCreate", "onCreate", [&](Probe& bad) { bad.object().setActive(true); }},
        {"Probe.onEnable", "onEnable", [&](Probe& bad) { bad.object().setActive(true); }},
        {"Probe.onStart", "onStart", [&](Probe& bad) { bad.object().setActive(true); }},
        {"Probe.onFrame", "onFrame", [&](Probe& bad) { bad.object().setActive(true); }},
        {"Probe.onDisable", "onDisable",
         [&](Probe& bad) {
             bad.object().setActive(true);
             bad.object().setActive(false);
         }},
        {"Probe.Later", "Later",
         [&](Probe& bad) {  // a delayed call
             bad.object().setActive(true);
             bad.callLater("Later", 0);
         }},
        {"Probe.Ping", "Ping",
         [&](Probe& bad) {  // a control's binding
             bad.object().setActive(true);
             bad.object().add<Collider3D>();
             auto& b = bad.object().add<Button>();
             b.onClick.push_back({Binding::Action::Call, bad.object(), "", "Ping", {}});
             w.input.setPointer({640, 360}, true);
             frames(1);
             w.input.setPointer({640, 360}, false);
         }},
        {"Probe.onPointerDown", "onPointerDown",
         [&](Probe& bad) {
             bad.object().setActive(true);
             bad.object().add<Collider3D>();
             w.input.setPointer({640, 360}, true);
         }},
        {"Probe.onTriggerEnter", "onTriggerEnter(Other)",
         [&](Probe& bad) {
             bad.object().setActive(true);
             bad.object().add<Collider3D>().isTrigger = true;
             w.create("Other").add<Collider3D>();
             frames(1);  // the first physics step comes with the second frame
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.member);
        w.clearAll();
        w.input.setPointer({0, 0}, false);
        frames(1);
        trace.clear();
        camera();
        SceneObject& o = w.create("Bad");
        o.setActive(false);
        Probe& bad = probe(o, "Bad");
        bad.throwIn.push_back(c.hook);
        Probe& after = probed("After");
        logs.lines.clear();
        c.provoke(bad);
        frames(1);
        EXPECT_EQ(logs.count({"fault in", c.member, "on \"Bad\"", "boom in"}), 1u)
            << ::testing::PrintToString(logs.lines);
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(bad.count(c.hook), 1);
        EXPECT_GE(after.count("onFrame"), 1);
    }
}

TEST_F(Faults, AFaultyRoutineIsLoggedOnceAndEnds) {
    Probe& p = probed("P");
    p.startRoutine(throwingRoutine(trace));
    frames(3);
    EXPECT_EQ(logs.count({"fault in Probe.routine on \"P\"", "routine boom"}), 1u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "routine.after"), 0);
    EXPECT_EQ(w.scheduler.activeRoutines(), 0u);
    EXPECT_EQ(p.count("onFrame"), 3);
}

TEST_F(Faults, AFaultInOneBindingLeavesTheOthersToRun) {
    camera();
    Probe& p = probed("P");
    p.throwIn.push_back("Ping");
    SceneObject& panel = w.create("Panel");
    p.object().add<Collider3D>();
    auto& button = p.object().add<Button>();
    button.onClick = {{Binding::Action::Call, p.object(), "Probe", "Ping", {}},
                      {Binding::Action::Call, {}, "", "Ping", {}},
                      {Binding::Action::Hide, panel, "", "", {}}};
    w.input.setPointer({640, 360}, true);
    frames(1);
    w.input.setPointer({640, 360}, false);
    frames(1);
    EXPECT_EQ(logs.count({"fault in Probe.Ping"}), 1u);
    EXPECT_EQ(logs.count({"fault in Button.click", "binding 1"}), 1u);
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace eng::test
