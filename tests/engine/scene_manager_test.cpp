// Scene loads: next frame by index or name, in the background with progress,
// survivors across loads, and refused scenes.
#include "engine/scene/timed_routine.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

// Sits in a routine's frame and adds one to the test's counter when that frame is freed, whether
// or not the routine got to its end.
struct FrameLocal {
    int* destroyed;
    ~FrameLocal() { ++*destroyed; }
};

// The wait is far longer than the test runs, so the local can be destroyed only by the routine
// being dropped, not by its finishing.
TimedRoutine waitLong(int* destroyed) {
    FrameLocal local{destroyed};
    co_await WaitSeconds{100};
}

class SceneManager : public EngineTest {
  protected:
    SceneManager() {
        // Each scene holds one object named after it, with a Probe.
        std::vector<SceneEntry> list;
        for (const char* name : {"Splash", "Menu", "Stage"})
            list.push_back(
                {name,
                 [this, name](SceneTree& world, std::string&) {
                     probe(world.create(name), name);
                     return true;
                 },
                 [name] { return std::vector<std::string>{std::string(name) + ".svg"}; }});
        list.push_back({"Broken",
                        [this](SceneTree& world, std::string& error) {
                            probe(world.create("Half"), "Half");
                            error = "no object at path \"Truck/Wheel\"";
                            return false;
                        },
                        {}});
        list.push_back({"Throws",
                        [](SceneTree& world, std::string&) -> bool {
                            world.create("Half");
                            throw std::runtime_error("cannot read sprites/none.svg");
                        },
                        {}});
        list.push_back({"Prepared",
                        [this](SceneTree& world, std::string&) {
                            probe(world.create("Prepared"), "Prepared");
                            return true;
                        },
                        [this] {
                            trace.push_back("prepare");
                            return std::vector<std::string>{};
                        }});
        list.push_back({"Unreadable", [](SceneTree&, std::string&) { return true; },
                        []() -> std::vector<std::string> {
                            throw std::runtime_error(
                                "content/scenes/unreadable.json:3:7: expected a value");
                        }});
        w.scenes.setList(std::move(list));
        EXPECT_TRUE(w.scenes.loadNow(0));
    }
    std::vector<std::string> rootNames() const {
        std::vector<std::string> out;
        for (auto& r : w.roots()) out.push_back(r->name);
        return out;
    }
};

TEST_F(SceneManager, LoadsByIndexOrNameTakeEffectOnTheNextFrame) {
    frames(1);
    ASSERT_TRUE(w.scenes.load(1));
    EXPECT_TRUE(w.scenes.loadPending());
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Splash"}));
    frames(1);
    EXPECT_EQ(w.scenes.activeIndex(), 1);
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Menu"}));

    ASSERT_TRUE(w.scenes.load("Stage"));
    frames(1);
    EXPECT_EQ(w.scenes.activeName(), "Stage");
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Stage"}));

    // Reloading the active scene builds it afresh.
    Ref<SceneObject> old(*w.find("Stage"));
    ASSERT_TRUE(w.scenes.load("Stage"));
    frames(1);
    EXPECT_TRUE(old.empty());
    EXPECT_NE(w.find("Stage"), nullptr);
}

TEST_F(SceneManager, UnknownScenesAreRefusedWithALogLine) {
    EXPECT_FALSE(w.scenes.load(9));
    EXPECT_FALSE(w.scenes.load(-1));
    EXPECT_FALSE(w.scenes.load("Nowhere"));
    auto op = w.scenes.loadAsync("Nowhere");
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(logs.count({"no scene with build index 9"}), 1u);
    EXPECT_EQ(logs.count({"no scene named \"Nowhere\""}), 2u);
    EXPECT_EQ(logs.lines.size(), 4u);
    frames(1);
    EXPECT_EQ(w.scenes.activeName(), "Splash");
}

TEST_F(SceneManager, ASceneThatFailsToBuildIsRefusedAndTheOldOneStays) {
    frames(1);
    Probe& splash = *w.find("Splash")->get<Probe>();
    for (const char* name : {"Broken", "Throws"}) {
        SCOPED_TRACE(name);
        logs.lines.clear();
        trace.clear();
        ASSERT_TRUE(w.scenes.load(name));
        frames(1);
        EXPECT_EQ(w.scenes.activeName(), "Splash");
        EXPECT_EQ(rootNames(), (std::vector<std::string>{"Splash"}));
        EXPECT_EQ(only("Half").size(), 0u);  // what was built got no hooks
        EXPECT_EQ(trace, (std::vector<std::string>{"Splash.onFrame"}));
        EXPECT_EQ(logs.count({"scene \"", name, "\" refused"}), 1u)
            << ::testing::PrintToString(logs.lines);
    }
    EXPECT_EQ(logs.count({"cannot read sprites/none.svg"}), 1u);
    EXPECT_TRUE(splash.isLive());
}

TEST_F(SceneManager, AsynchronousLoadReportsProgressThenSwitches) {
    auto op = w.scenes.loadAsync("Prepared");
    EXPECT_FLOAT_EQ(op->progress, 0);
    EXPECT_FALSE(op->isDone);
    frames(1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(w.scenes.activeName(), "Splash");
    EXPECT_EQ(trace.back(), "Splash.onFrame");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "prepare"), trace.end());
    frames(1);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(w.scenes.activeName(), "Prepared");
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Prepared"}));
}

// Work begun for a load, as the renderer makes the new scene's pictures.
// Records the assets each load begins with and each preparation ahead is given.
struct FakePreparer : ScenePreparer {
    void begin(const std::vector<std::string>& assets) override {
        begun.insert(begun.end(), assets.begin(), assets.end());
    }
    void ahead(const std::vector<std::string>& assets) override {
        aheadOf.insert(aheadOf.end(), assets.begin(), assets.end());
    }
    // Told once a scene is switched to, with its objects there to be seen.
    void built(const SceneTree& tree) override {
        tree.forEachObject([&](SceneObject& o) { builtNames.push_back(o.name); });
    }
    float progress() const override { return done; }
    std::vector<std::string> begun, aheadOf;
    std::vector<std::string> builtNames;
    float done = 0;
};

TEST_F(SceneManager, EveryLoadBeginsThePreparersWorkAndABackgroundLoadWaitsForIt) {
    FakePreparer preparer;
    w.scenes.setPreparer(&preparer);
    w.scenes.load("Menu");
    EXPECT_EQ(preparer.begun, (std::vector<std::string>{"Menu.svg"}))
        << "begun with the scene's assets when asked, a frame ahead of the switch";
    EXPECT_TRUE(preparer.builtNames.empty());
    frames(1);
    EXPECT_EQ(w.scenes.activeName(), "Menu") << "a plain load does not wait";
    EXPECT_EQ(preparer.builtNames, (std::vector<std::string>{"Menu"}));

    auto op = w.scenes.loadAsync("Stage");
    frames(1);
    EXPECT_EQ(preparer.begun, (std::vector<std::string>{"Menu.svg", "Stage.svg"}));
    std::vector<float> seen;
    for (float done : {0.f, 0.5f, 1.f, 1.f}) {
        preparer.done = done;
        frames(1);
        seen.push_back(op->progress);
        EXPECT_EQ(w.scenes.activeName(), done < 1 ? "Menu" : seen.back() < 1 ? "Menu" : "Stage");
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.45f, 0.9f, 1}));
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    w.scenes.setPreparer(nullptr);
}

TEST_F(SceneManager, PreparingAheadStartsThePreparersWorkAndLoadsNothing) {
    FakePreparer preparer;
    w.scenes.setPreparer(&preparer);
    EXPECT_TRUE(w.scenes.prepareAhead("Menu"));
    EXPECT_FALSE(w.scenes.prepareAhead("Nowhere"));
    frames(1);
    EXPECT_EQ(preparer.aheadOf, (std::vector<std::string>{"Menu.svg"}));
    EXPECT_TRUE(preparer.begun.empty());
    EXPECT_EQ(w.scenes.activeName(), "Splash");
    EXPECT_FALSE(w.scenes.loadPending());
    EXPECT_EQ(logs.count({"no scene named \"Nowhere\" to prepare"}), 1u);
    w.scenes.setPreparer(nullptr);
}

TEST_F(SceneManager, AFailedAsynchronousLoadEndsWithoutSwitching) {
    struct Case {
        const char* scene;
        float progress;  // where the operation stopped
    };
    for (Case c : {Case{"Broken", 0.9f}, Case{"Unreadable", 0}}) {
        SCOPED_TRACE(c.scene);
        logs.lines.clear();
        auto op = w.scenes.loadAsync(c.scene);
        frames(2);
        EXPECT_TRUE(op->isDone);
        EXPECT_TRUE(op->failed);
        EXPECT_FLOAT_EQ(op->progress, c.progress);
        EXPECT_EQ(w.scenes.activeName(), "Splash");
        EXPECT_EQ(logs.count({"scene \"", c.scene, "\" refused"}), 1u)
            << ::testing::PrintToString(logs.lines);
    }
    EXPECT_EQ(logs.count({"unreadable.json:3:7: expected a value"}), 1u);
}

TEST_F(SceneManager, ANewerAsynchronousLoadLetsTheOlderOneGo) {
    auto first = w.scenes.loadAsync("Menu");
    frames(1);
    auto second = w.scenes.loadAsync("Stage");
    EXPECT_TRUE(first->isDone);
    EXPECT_TRUE(first->failed);
    frames(2);
    EXPECT_TRUE(second->isDone);
    EXPECT_FALSE(second->failed);
    EXPECT_EQ(w.scenes.activeName(), "Stage");
}

TEST_F(SceneManager, KeptObjectsSurviveAndTheOldScenesCallsAndRoutinesAreDropped) {
    SceneObject& keeper = *w.find("Splash");
    keeper.keepAcrossLoads();
    Probe& keeperProbe = *keeper.get<Probe>();
    Probe& old = probed("Old");
    int destroyed = 0;
    old.callLater("Ping", 0.5f);
    old.callRepeating("Later", 0.1f, 0.1f);
    old.startRoutine(waitLong(&destroyed));
    keeperProbe.callLater("Ping", 0.5f);
    frames(1);
    ASSERT_TRUE(w.scenes.load("Menu"));
    frames(1);
    EXPECT_EQ(destroyed, 1);  // the routine's frame is freed with the old scene
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Splash", "Menu"}));
    EXPECT_EQ(w.scheduler.pendingCalls(), 1u);
    EXPECT_EQ(w.scheduler.activeRoutines(), 0u);
    runFor(1);
    EXPECT_EQ(keeperProbe.count("Ping"), 1);
    EXPECT_EQ(only("Old.Ping").size(), 0u);
    EXPECT_EQ(only("Old.Later").size(), 0u);
    EXPECT_EQ(only("Old.onDisable").size(), 1u);
    EXPECT_EQ(keeperProbe.count("onDisable"), 0);
    EXPECT_EQ(keeperProbe.count("onCreate"), 1);  // a survivor is not created again
}

TEST_F(SceneManager, DisableHooksOfTheOldSceneCanStillLookAroundAndSpawn) {
    w.find("Splash")->keepAcrossLoads();
    Probe& a = probed("A");
    Probe& b = probed("B");
    probed("C");
    SceneObject* seen = nullptr;
    a.actions["onDisable"] = [&](Probe&) { seen = w.find("C"); };
    b.actions["onDisable"] = [&](Probe&) { w.create("Spawned"); };
    frames(1);
    ASSERT_TRUE(w.scenes.load("Menu"));
    frames(1);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Splash", "Menu"}));
}

TEST_F(SceneManager, GameTimeGoesOnAcrossLoads) {
    runFor(1);
    double before = w.clock.time();
    ASSERT_TRUE(w.scenes.load(1));
    frames(1);
    EXPECT_NEAR(w.clock.time(), before + frameSeconds, 1e-6);
}

}  // namespace
}  // namespace eng::test
