// Delayed calls on game time, and a time scale of 0 freezing everything on it.
#include "engine/scene/timed_routine.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

// The loop has no end of its own, so the routine runs until it is stopped or goes with its object
// or world. Each wait starts when the one before has ended.
TimedRoutine tickEvery(std::vector<std::string>& trace, float seconds) {
    for (;;) {
        co_await WaitSeconds{seconds};
        trace.push_back("tick");
    }
}

class SchedulerDelayedCalls : public EngineTest {
  protected:
    // Frame numbers (1 = the first frame after the call was asked for) at which label.what ran.
    std::vector<int> framesOf(Probe& p, std::string_view what, int frameCount) {
        std::vector<int> out;
        for (int f = 1; f <= frameCount; ++f) {
            int before = p.count(what);
            frames(1);
            // A frame in which the call ran twice is listed twice, so a doubled call does not pass
            // for a single one.
            for (int n = p.count(what) - before; n > 0; --n) out.push_back(f);
        }
        return out;
    }
};

TEST_F(SchedulerDelayedCalls, OnceAfterItsDelayInGameSeconds) {
    Probe& p = probed("P");
    frames(1);
    p.callLater("Ping", 1);
    // 1 s is 60 frames of 1/60 s; the call runs in the 60th.
    EXPECT_EQ(framesOf(p, "Ping", 100), (std::vector<int>{60}));
    EXPECT_EQ(w.scheduler.pendingCalls(), 0u);
}

TEST_F(SchedulerDelayedCalls, ZeroDelayRunsInThisFramesPass) {
    Probe& p = probed("P");
    p.actions["onFrame"] = [](Probe& self) {
        self.actions.erase("onFrame");
        self.callLater("Ping", 0);
    };
    w.frame(frameSeconds);
    EXPECT_EQ(p.count("Ping"), 1);
}

TEST_F(SchedulerDelayedCalls, RepeatingCallsRunAfterTheDelayThenEveryPeriod) {
    Probe& p = probed("P");
    frames(1);
    p.callRepeating("Ping", 0.5f, 0.25f);
    EXPECT_EQ(framesOf(p, "Ping", 80), (std::vector<int>{30, 45, 60, 75}));
}

TEST_F(SchedulerDelayedCalls, CancellingFromInsideOneStopsEveryCallOfThatBehaviour) {
    Probe& p = probed("P");
    Probe& other = probed("Other");
    frames(1);
    p.callRepeating("StopCalls", 0.1f, 0.1f);
    p.callLater("Ping", 0.5f);
    other.callLater("Ping", 0.5f);
    runFor(2);
    EXPECT_EQ(p.count("StopCalls"), 1);
    EXPECT_EQ(p.count("Ping"), 0);
    EXPECT_EQ(other.count("Ping"), 1);  // another behaviour's calls stay
}

TEST_F(SchedulerDelayedCalls, ACallAddedDuringThePassWaitsForTheNextPass) {
    Probe& p = probed("P");
    frames(1);
    p.actions["Later"] = [](Probe& self) { self.callLater("Ping", 0); };
    p.callLater("Later", 0);
    w.frame(frameSeconds);
    EXPECT_EQ(p.count("Later"), 1);
    EXPECT_EQ(p.count("Ping"), 0);
    w.frame(frameSeconds);
    EXPECT_EQ(p.count("Ping"), 1);
}

TEST_F(SchedulerDelayedCalls, CallsOfADestroyedObjectAreDropped) {
    Probe& p = probed("P");
    frames(1);
    p.callLater("Ping", 0.1f);
    p.callRepeating("Later", 0, 0.1f);
    p.actions["onFrame"] = [&](Probe& self) { w.destroy(self.object()); };
    std::size_t before = trace.size();
    frames(1);
    // The due repeating call of a behaviour being destroyed does not run either.
    EXPECT_EQ(since(before), (std::vector<std::string>{"P.onFrame", "P.onDisable"}));
    EXPECT_EQ(w.scheduler.pendingCalls(), 0u);
    runFor(1);
    EXPECT_EQ(trace.size(), before + 2);
}

TEST_F(SchedulerDelayedCalls, ANameWithoutAMethodIsIgnoredWithADebugLineOffTheTerminal) {
    Probe& p = probed("P");
    std::vector<std::pair<log::Level, std::string>> lines;
    int sink = log::addSink(
        [&](log::Level level, std::string_view line) { lines.emplace_back(level, line); });
    p.callLater("Pnig", 0);
    testing::internal::CaptureStderr();
    frames(1);
    std::string terminal = testing::internal::GetCapturedStderr();
    log::removeSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, log::Level::Debug);
    EXPECT_EQ(lines[0].second,
              "delayed call of \"Pnig\" ignored: Probe on \"P\" has no method of that name");
    EXPECT_EQ(terminal, "") << "debug lines reach the terminal only when verbose";
    EXPECT_EQ(w.scheduler.pendingCalls(), 0u);
}

TEST_F(SchedulerDelayedCalls, CallsRunOnInactiveObjects) {
    Probe& p = probed("P");
    frames(1);
    p.callLater("Ping", 0.1f);
    p.object().setActive(false);
    runFor(0.2f);
    EXPECT_EQ(p.count("Ping"), 1);
}

class SchedulerTimeScale : public EngineTest {};

TEST_F(SchedulerTimeScale, ZeroFreezesDelayedCallsRoutinesAndPhysics) {
    Probe& p = probed("P");
    p.object().add<Collider3D>().isTrigger = true;
    Probe& q = probed("Q");
    q.object().add<Collider3D>();
    frames(1);
    p.callLater("Ping", 0.5f);
    p.callRepeating("Later", 0.1f, 0.1f);
    p.startRoutine(tickEvery(trace, 0.1f));
    runFor(0.25f);
    ASSERT_EQ(p.count("Later"), 2);
    int ticks = static_cast<int>(std::count(trace.begin(), trace.end(), "tick"));
    ASSERT_EQ(ticks, 2);
    int stays = p.count("onTriggerStay(Q)");
    long steps = w.physics.stepCount();
    double time = w.clock.time();

    w.clock.setTimeScale(0);
    runFor(2);
    EXPECT_EQ(w.clock.time(), time);
    EXPECT_EQ(w.clock.deltaTime(), 0);
    EXPECT_EQ(p.count("Ping"), 0);
    EXPECT_EQ(p.count("Later"), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "tick"), ticks);
    EXPECT_EQ(w.physics.stepCount(), steps);
    EXPECT_EQ(p.count("onTriggerStay(Q)"), stays);
    EXPECT_GT(p.count("onFrame"), 100);  // frame hooks go on

    // Back at 1, everything goes on from where it stood.
    w.clock.setTimeScale(1);
    runFor(0.3f);
    EXPECT_EQ(p.count("Ping"), 1);
    EXPECT_EQ(p.count("Later"), 5);
    EXPECT_GT(w.physics.stepCount(), steps);
}

TEST_F(SchedulerTimeScale, ScalesGameTimeAndFrameTimeButNotRealTime) {
    w.clock.setTimeScale(0.5f);
    runFor(1);
    EXPECT_NEAR(w.clock.time(), 0.5, 1e-4);
    EXPECT_NEAR(w.clock.deltaTime(), frameSeconds / 2, 1e-6);
    EXPECT_NEAR(w.clock.realTime(), 1, 1e-4);
    EXPECT_EQ(w.physics.stepCount(), 25);
}

TEST_F(SchedulerTimeScale, ALongFrameIsCapped) {
    w.frame(5);
    EXPECT_FLOAT_EQ(w.clock.deltaTime(), Clock::maxFrameSeconds);
    EXPECT_EQ(w.physics.stepCount(), 5);
}

}  // namespace
}  // namespace eng::test
