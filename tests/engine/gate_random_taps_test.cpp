// A child at the grown-ups' check: each time a purchase asks for it, taps land
// at random on its keys, its close control and the rest of the screen, with a
// press of the back key now and then, until the check closes. New digits at
// each opening keep the passes to at most 1 opening in 1000 (a thousand
// questions, each answer one guess); the lockout after three wrong answers in
// a row keeps them below one an hour of tapping, where answering as fast as
// taps go would pass dozens of times an hour.
#include <optional>
#include <random>
#include <string>

#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

class GateUnderRandomTaps : public EngineTest {
  protected:
    GateUnderRandomTaps() {
        w.create("Main Camera").add<Camera>();
        w.input.setScreenSize({1280, 720});
        w.platform.parentalGate().enabled = true;
    }
    // One tap at a screen point, a frame down and a frame up.
    void tap(Vec2 at) {
        for (bool down : {true, false}) {
            w.input.setPointer(at, down);
            frame();
        }
    }
    void frame(float seconds = frameSeconds) {
        w.frame(seconds);
        realSeconds += seconds;
    }
    double realSeconds = 0;
};

TEST_F(GateUnderRandomTaps, PassesAtMostOneOpeningInAThousand) {
    constexpr int openings = 50000;
    const ParentalGate& gate = w.platform.parentalGate();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> key(0, 10);  // 10: the close control
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720), chance(0, 1);
    int passes = 0, lockouts = 0;
    for (int opening = 0; opening < openings; ++opening) {
        w.platform.afterGrownUpCheck(GuardedAction::RealMoneyPurchase, [&] { ++passes; });
        frame();
        ASSERT_TRUE(gate.isOpen());
        lockouts += gate.lockedOut();
        while (gate.isOpen()) {
            const float what = chance(random);
            const std::optional<Vec2> close = w.screen.gateClosePoint();
            if (gate.lockedOut()) {
                // Keys do nothing while locked: a tap a second, anywhere, until it is over.
                tap(what < 0.02f && close ? *close : Vec2{x(random), y(random)});
                frame(1);
            } else if (what < 0.03f) {
                for (bool down : {true, false}) {
                    w.input.setBackKey(down);
                    frame();
                }
            } else if (what < 0.2f) {
                tap({x(random), y(random)});
            } else {
                const int k = key(random);
                const std::optional<Vec2> at = k == 10 ? close : w.screen.gateKeyPoint(k);
                ASSERT_TRUE(at) << "key " << k;
                tap(*at);
            }
        }
    }
    const double hours = realSeconds / 3600;
    RecordProperty("passes", passes);
    RecordProperty("lockouts", lockouts);
    RecordProperty("hoursOfTapping", std::to_string(hours));
    EXPECT_LE(passes * 1000, openings) << passes << " passes in " << openings << " openings";
    EXPECT_GT(lockouts, openings / 20) << "the taps hardly answered: the test proved little";
    EXPECT_LE(passes, hours) << passes << " passes in " << hours << " hours of tapping";
}

}  // namespace
}  // namespace eng::test
