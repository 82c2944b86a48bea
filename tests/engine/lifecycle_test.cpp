// Hooks on scene load and on activation, and destroys at the end of the frame.
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

class Lifecycle : public EngineTest {
  protected:
    // A scene builder that adds Probes to the objects it creates.
    Probe& built(SceneTree& world, const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = world.create(name, parent);
        return probe(o, name);
    }
};

TEST_F(Lifecycle, SceneLoadRunsCreationThenEnableObjectByObjectThenStartBeforeFirstFrameHook) {
    w.scenes.setList({{"Old",
                       [&](SceneTree& world, std::string&) {
                           built(world, "Old");
                           return true;
                       }},
                      {"New", [&](SceneTree& world, std::string&) {
                           Probe& a = built(world, "A");
                           probe(a.object(), "A2");
                           built(world, "A1", &a.object());
                           Probe& off = built(world, "Off");
                           off.object().setActive(false);
                           built(world, "B");
                           return true;
                       }}});
    ASSERT_TRUE(w.scenes.loadNow(0));
    frames(1);
    ASSERT_TRUE(w.scenes.load("New"));
    EXPECT_EQ(w.scenes.activeName(), "Old");  // the load waits for the next frame
    trace.clear();
    frames(1);
    EXPECT_EQ(w.scenes.activeName(), "New");
    // The old scene goes first; then object by object, in file order (the
    // inactive object gets nothing); then the start and frame hooks.
    std::vector<std::string> expected = {
        "Old.onDisable", "A.onCreate", "A.onEnable", "A2.onCreate", "A2.onEnable", "A1.onCreate",
        "A1.onEnable",   "B.onCreate", "B.onEnable", "A.onStart",   "A2.onStart",  "A1.onStart",
        "B.onStart",     "A.onFrame",  "A2.onFrame", "A1.onFrame",  "B.onFrame"};
    EXPECT_EQ(trace, expected);
}

TEST_F(Lifecycle, ActivationRunsCreationOnceThenEnableAndStartBeforeTheNextFrameHook) {
    SceneObject& parent = w.create("Parent");
    parent.setActive(false);
    Probe& p = probed("P", &parent);
    Probe& toggler = probed("Toggler");
    EXPECT_TRUE(only("P").empty());  // an inactive object gets no hooks at all
    frames(1);
    EXPECT_TRUE(only("P").empty());

    // Activated from a frame hook: creation and enable at once, start before its next frame hook.
    toggler.actions["onFrame"] = [&](Probe& self) {
        self.actions.erase("onFrame");
        parent.setActive(true);
        trace.push_back("after setActive");
    };
    frames(1);
    EXPECT_EQ(only("P"), (std::vector<std::string>{"P.onCreate", "P.onEnable"}));
    EXPECT_EQ(trace.back(), "after setActive");
    trace.clear();
    frames(1);
    EXPECT_EQ(only("P"), (std::vector<std::string>{"P.onStart", "P.onFrame"}));

    // Deactivating runs the disable hook at once; the next activation runs no creation or start
    // hook.
    trace.clear();
    parent.setActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"P.onDisable"}));
    frames(1);
    parent.setActive(true);
    frames(1);
    EXPECT_EQ(only("P"), (std::vector<std::string>{"P.onDisable", "P.onEnable", "P.onFrame"}));
    EXPECT_TRUE(p.isLive());
}

TEST_F(Lifecycle, DisabledBehaviourGetsItsCreationHookButNoEnableUntilEnabled) {
    SceneObject& o = w.create("O");
    o.setActive(false);
    Probe& p = probe(o, "P");
    p.setEnabled(false);
    o.setActive(true);
    frames(1);
    EXPECT_EQ(only("P"), (std::vector<std::string>{"P.onCreate"}));
    p.setEnabled(true);
    frames(1);
    EXPECT_EQ(only("P"),
              (std::vector<std::string>{"P.onCreate", "P.onEnable", "P.onStart", "P.onFrame"}));
    p.setEnabled(false);
    EXPECT_EQ(trace.back(), "P.onDisable");
}

// A creation hook that deactivates its own object stops the rest of the
// activation there: no enable hook for it or for the parts after it.
TEST_F(Lifecycle, ACreationHookThatDeactivatesItsObjectGetsNoEnableHook) {
    enum class Way { SceneLoad, Activation, Adding };
    const std::pair<Way, const char*> ways[] = {
        {Way::SceneLoad, "a scene load"},
        {Way::Activation, "setActive(true)"},
        {Way::Adding, "adding the behaviour to an active object"}};
    for (const auto& [way, what] : ways) {
        SCOPED_TRACE(what);
        w.clearAll();
        trace.clear();
        SceneObject* o = nullptr;
        auto build = [&](SceneTree& tree) {
            o = &tree.create("O");
            if (way == Way::Activation) o->setActive(false);
            if (way != Way::Adding) {
                probe(*o, "Shy").actions["onCreate"] = [](Probe& self) {
                    self.object().setActive(false);
                };
                probe(*o, "Next");
            }
        };
        if (way == Way::SceneLoad) {
            w.scenes.setList({{"S", [&](SceneTree& tree, std::string&) {
                                   build(tree);
                                   return true;
                               }}});
            ASSERT_TRUE(w.scenes.loadNow(0));
        } else {
            build(w);
        }
        if (way == Way::Activation) o->setActive(true);
        if (way == Way::Adding) {
            auto part = std::make_unique<Probe>();
            part->trace = &trace;
            part->label = "Shy";
            part->actions["onCreate"] = [](Probe& self) { self.object().setActive(false); };
            o->attach(std::move(part));
        }
        frames(2);
        EXPECT_EQ(only("Shy"), (std::vector<std::string>{"Shy.onCreate"}));
        EXPECT_TRUE(only("Next").empty()) << "the parts after it are not reached either";
        EXPECT_FALSE(o->activeSelf());

        // Activated again later, it goes live as usual, with no second creation hook.
        o->setActive(true);
        frames(1);
        EXPECT_EQ(only("Shy"), (std::vector<std::string>{"Shy.onCreate", "Shy.onEnable",
                                                         "Shy.onStart", "Shy.onFrame"}));
    }
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameWithDisableHooksFirst) {
    Probe& killer = probed("Killer");
    Probe& victim = probed("Victim");
    Probe& child = probed("Child", &victim.object());
    frames(1);
    Ref<SceneObject> victimRef(victim.object());
    Ref<Behaviour> childRef(child);
    std::string readBack;
    killer.actions["onFrame"] = [&](Probe& self) {
        self.actions.erase("onFrame");
        w.destroy(victim.object());
        readBack = victimRef->name;  // still readable after the request
        self.callLater("Later", 0);
    };
    killer.actions["Later"] = [&](Probe&) {
        trace.push_back(victimRef ? "victim still there" : "victim gone");
    };
    trace.clear();
    frames(1);
    EXPECT_EQ(readBack, "Victim");
    EXPECT_EQ(trace,
              (std::vector<std::string>{"Killer.onFrame", "Killer.Later", "victim still there",
                                        "Victim.onDisable", "Child.onDisable"}));
    EXPECT_TRUE(victimRef.empty());
    EXPECT_TRUE(childRef.empty());
    EXPECT_EQ(w.findAny("Victim"), nullptr);
    EXPECT_THROW((void)victimRef->name, EmptyReference);
}

TEST_F(Lifecycle, DestroyedPartGoesAloneAndInactiveObjectsGoWithoutHooks) {
    Probe& a = probed("A");
    Probe& second = probe(a.object(), "Second");
    Probe& sleeper = probed("Sleeper");
    frames(1);
    sleeper.object().setActive(false);
    Ref<Behaviour> secondRef(second);
    Ref<SceneObject> sleeperRef(sleeper.object());
    w.destroy(second);
    w.destroy(sleeper.object());
    EXPECT_EQ(a.object().getAll<Probe>().size(), 1u);  // a part to be destroyed is no longer found
    trace.clear();
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"A.onFrame", "Second.onDisable"}));
    EXPECT_TRUE(secondRef.empty());
    EXPECT_TRUE(sleeperRef.empty());
    EXPECT_EQ(a.object().parts().size(), 1u);
}

TEST_F(Lifecycle, DestroyRequestedTwiceOrFromADisableHookIsSafe) {
    Probe& a = probed("A");
    Probe& b = probed("B");
    Ref<SceneObject> bRef(b.object());
    frames(1);
    // A's disable hook, run by the flush, asks for B: that waits for the next frame.
    a.actions["onDisable"] = [&](Probe&) { w.destroy(b.object()); };
    w.destroy(a.object());
    w.destroy(a.object());
    frames(1);
    EXPECT_EQ(only("A.onDisable").size(), 1u);
    EXPECT_FALSE(bRef.empty());
    frames(1);
    EXPECT_TRUE(bRef.empty());
}

}  // namespace
}  // namespace eng::test
