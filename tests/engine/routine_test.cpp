// Timed routines: waits on game seconds, the next frame and engine operations;
// the end of a routine with its object, and the freeing of its frame.
#include "engine/scene/timed_routine.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

// Counts its destructions, to show that a routine's frame was freed.
struct FrameLocal {
    // Points at a counter the test owns, since the local itself is gone by the time the count is
    // read.
    int* destroyed;
    ~FrameLocal() { ++*destroyed; }
};

// The last wait, 10 s, is longer than the tests here run, so they can end the routine while it is
// suspended. The trace is kept by reference and must outlive the routine.
TimedRoutine steps(std::vector<std::string>& trace, int* destroyed) {
    // A local lives in the coroutine's frame, so its destructor runs when that frame is freed,
    // even if the routine is still suspended at a wait.
    FrameLocal local{destroyed};
    trace.push_back("r.begin");
    co_await WaitSeconds{0.5f};
    trace.push_back("r.waited");
    co_await NextFrame{};
    trace.push_back("r.nextFrame");
    co_await WaitSeconds{10};
    trace.push_back("r.end");
}

// The scene name is taken by value so that the coroutine's frame holds its own copy; a reference
// to the caller's temporary string would dangle after the first wait.
TimedRoutine awaitLoad(std::vector<std::string>& trace, World& w, std::string scene) {
    auto op = w.scenes.loadAsync(scene);
    trace.push_back("r.requested");
    co_await op;
    // A progress of 1 prints as "1.000000" and is cut to "1.0", which makes the entry "r.loaded
    // Second 1.0".
    trace.push_back("r.loaded " + w.scenes.activeName() + " " +
                    std::to_string(op->progress).substr(0, 3));
}

TimedRoutine nested(std::vector<std::string>& trace, Behaviour& owner, int* destroyed);

class Routines : public EngineTest {
  protected:
    // The frame (1 = the next) in which the trace first holds entry, or 0.
    int frameOf(const std::string& entry, int limit) {
        for (int f = 1; f <= limit; ++f) {
            // A frame runs before the first look, so an entry that is already in the trace gives
            // 1, not 0.
            frames(1);
            if (std::find(trace.begin(), trace.end(), entry) != trace.end()) return f;
        }
        return 0;
    }
    int destroyed = 0;
};

TEST_F(Routines, RunToTheFirstWaitAtOnceThenWaitOnGameTimeAndFrames) {
    Probe& p = probed("P");
    frames(1);
    trace.clear();
    p.startRoutine(steps(trace, &destroyed));
    EXPECT_EQ(trace, (std::vector<std::string>{"r.begin"}));
    // At 60 frames a second, 0.5 s is 30 frames.
    EXPECT_EQ(frameOf("r.waited", 100), 30);  // 0.5 s
    EXPECT_EQ(only("r."), (std::vector<std::string>{"r.begin", "r.waited"}));
    EXPECT_EQ(frameOf("r.nextFrame", 100), 1);
    EXPECT_EQ(w.scheduler.activeRoutines(), 1u);
    // The routine is suspended in its 10 s wait, so its frame and the local in it are still alive.
    EXPECT_EQ(destroyed, 0);
}

TEST_F(Routines, AWaitEndsNoEarlierThanTheNextFrame) {
    Probe& p = probed("P");
    p.actions["onFrame"] = [&](Probe& self) {
        self.actions.erase("onFrame");
        self.startRoutine([](std::vector<std::string>& t) -> TimedRoutine {
            co_await WaitSeconds{0};
            t.push_back("r.zero");
        }(trace));
    };
    frames(1);
    EXPECT_TRUE(only("r.").empty());
    frames(1);
    EXPECT_EQ(only("r."), (std::vector<std::string>{"r.zero"}));
}

TEST_F(Routines, EndWithTheirObjectAndFreeTheirFrame) {
    Probe& p = probed("P");
    p.startRoutine(steps(trace, &destroyed));
    frames(1);
    p.actions["onFrame"] = [&](Probe& self) { w.destroy(self.object()); };
    frames(1);
    EXPECT_EQ(destroyed, 1);  // freed with the object, at the end of the frame
    EXPECT_EQ(w.scheduler.activeRoutines(), 0u);
    runFor(1);
    EXPECT_EQ(only("r."), (std::vector<std::string>{"r.begin"}));
}

TEST_F(Routines, FinishedAndStoppedRoutinesFreeTheirFrame) {
    Probe& p = probed("P");
    p.startRoutine([](int* d) -> TimedRoutine {
        FrameLocal local{d};
        co_await NextFrame{};
    }(&destroyed));
    p.startRoutine(steps(trace, &destroyed));
    frames(2);
    // The first routine has ended by itself; the second is still in its 0.5 s wait, so the count
    // of 1 belongs to the first.
    EXPECT_EQ(destroyed, 1);
    p.stopAllRoutines();
    frames(1);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(w.scheduler.activeRoutines(), 0u);
}

TEST_F(Routines, ARoutineStartedByARoutineRunsToItsFirstWaitAtOnce) {
    Probe& p = probed("P");
    p.startRoutine(nested(trace, p, &destroyed));
    frames(2);
    // The inner routine gets to its own wait before startRoutine returns, which puts "n.inner"
    // ahead of "n.outer-after".
    EXPECT_EQ(only("n"), (std::vector<std::string>{"n.outer", "n.inner", "n.outer-after"}));
    runFor(1);
    EXPECT_EQ(only("n").back(), "n.inner-after");
}

TEST_F(Routines, WaitOnAnAsynchronousSceneLoad) {
    w.scenes.setList({{"First",
                       [](SceneTree& world, std::string&) {
                           world.create("Stays").keepAcrossLoads();
                           return true;
                       }},
                      {"Second", [](SceneTree& world, std::string&) {
                           world.create("Fresh");
                           return true;
                       }}});
    ASSERT_TRUE(w.scenes.loadNow(0));
    // The routine belongs to an object that survives the load; on an object of the old scene it
    // would end at the switch and never trace "r.loaded".
    Probe& p = probe(*w.find("Stays"), "Stays");
    p.startRoutine(awaitLoad(trace, w, "Second"));
    EXPECT_EQ(only("r."), (std::vector<std::string>{"r.requested"}));
    EXPECT_EQ(frameOf("r.loaded Second 1.0", 10),
              2);  // prepared in one frame, switched in the next
    EXPECT_NE(w.find("Fresh"), nullptr);
}

TimedRoutine nested(std::vector<std::string>& trace, Behaviour& owner, int* destroyed) {
    trace.push_back("n.outer");
    co_await NextFrame{};
    owner.startRoutine([](std::vector<std::string>& t) -> TimedRoutine {
        t.push_back("n.inner");
        co_await WaitSeconds{0.5f};
        t.push_back("n.inner-after");
    }(trace));
    trace.push_back("n.outer-after");
}

}  // namespace
}  // namespace eng::test
