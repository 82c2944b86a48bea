// A behaviour's delayed calls and routines with no runtime at all: its tree's
// host is a scheduler on a clock of the test's own. This binary links every
// layer below the runtime, whole, and not the runtime (tests/CMakeLists.txt),
// so it also fails to link when a definition there needs the runtime.
#include "engine/scene/behaviour_host.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/timed_routine.hpp"
#include "engine/schedule/scheduler.hpp"

namespace {

class ScheduleHost : public eng::BehaviourHost {
  public:
    eng::Clock clock;
    eng::SceneTree tree{this};
    eng::Scheduler scheduler{clock, tree};

    void callLater(eng::Behaviour& owner, std::string method, float delaySeconds,
                   float periodSeconds) override {
        scheduler.callLater(owner, std::move(method), delaySeconds, periodSeconds);
    }
    void cancelCalls(eng::Behaviour& owner) override { scheduler.cancelCalls(owner); }
    void startRoutine(eng::Behaviour& owner, eng::TimedRoutine routine) override {
        scheduler.startRoutine(owner, std::move(routine));
    }
    void stopRoutines(eng::Behaviour& owner) override { scheduler.stopRoutines(owner); }

    // The steps of a frame this test needs, in the World's order.
    void frame() {
        clock.advance(1.f / 60);
        tree.runFrameHooks();
        scheduler.run();
        tree.flushDestroys();
    }
};

class Counter : public eng::Behaviour {
  public:
    int pings = 0;
    std::vector<std::string> steps;

    void onStart() override {
        callLater("Ping", 0.5f);
        callRepeating("Ping", 1, 1);
        startRoutine(aSecondLater());
    }
    void Ping() { ++pings; }
    eng::TimedRoutine aSecondLater() {
        steps.push_back("begun");
        co_await eng::WaitSeconds{1};
        steps.push_back("a second later");
    }
    static void describe(eng::TypeBuilder<Counter>& t) { t.method<&Counter::Ping>("Ping"); }
};

TEST(BehaviourHost, DelayedCallsAndRoutinesReachTheTreesHost) {
    eng::registry().add<Counter>("Counter");
    ScheduleHost host;
    Counter& counter = host.tree.create("Counter").add<Counter>();
    host.frame();
    EXPECT_EQ(counter.steps, std::vector<std::string>{"begun"});
    for (int i = 0; i < 30; ++i) host.frame();
    EXPECT_EQ(counter.pings, 1) << "the call half a second on";
    for (int i = 0; i < 90; ++i) host.frame();
    EXPECT_EQ(counter.pings, 3) << "and the repeating one at 1 s and 2 s";
    EXPECT_EQ(counter.steps, (std::vector<std::string>{"begun", "a second later"}));

    counter.cancelCalls();
    for (int i = 0; i < 120; ++i) host.frame();
    EXPECT_EQ(counter.pings, 3);
    EXPECT_EQ(&counter.world<ScheduleHost>(), &host) << "what game code reaches as world()";
}

TEST(BehaviourHost, ATreeWithoutAHostRefusesTheServicesWithAMessage) {
    eng::SceneTree tree;
    eng::SceneObject& object = tree.create("Alone");
    Counter& counter = object.add<Counter>();
    try {
        counter.callLater("Ping", 1);
        FAIL() << "a delayed call with no host";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Alone\""), std::string::npos) << e.what();
    }
}

}  // namespace
