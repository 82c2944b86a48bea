// Particle emitters, simulated headless by the particle system on game time.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/random.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/runtime/world.hpp"

namespace eng {
namespace {

// Steps a world in frames of a sixtieth of a second and checks what its emitters have emitted,
// moved or let die. An emitter added to an active object starts by itself, so a test that needs
// its own settings from the first particle stops it, sets them and then calls play(), as burster()
// prepares. Expected counts follow from rate, burst, lifetime and the time run, with a margin of
// one where emission by rate may round.
constexpr float frame = 1.f / 60;

class RenderParticles : public ::testing::Test {
  protected:
    void run(float seconds) {
        // Rounded, not cut off: the float quotient for half a second may fall just below 30, and
        // truncating it would lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i)
            world.frame(frame);
    }
    ParticleEmitter& emitter(bool active = true) {
        SceneObject& o = world.create("Sparks");
        // Set before the emitter is added, since being added to an active object is already enough
        // to start it.
        o.setActive(active);
        return o.add<ParticleEmitter>();
    }
    // A stopped emitter that only bursts, straight to the right, once play is called.
    ParticleEmitter& burster(int burst) {
        ParticleEmitter& e = emitter();
        e.stop();
        e.rate = 0;
        e.burst = burst;
        e.spread = 0;
        e.direction = 0;
        return e;
    }

    World world;
};

TEST_F(RenderParticles, PlayAtStartStartsWhenAddedToAnActiveObject) {
    ParticleEmitter& e = emitter();
    EXPECT_TRUE(e.isPlaying());
    run(0.5f);
    EXPECT_NEAR(static_cast<int>(e.particles().size()), 10, 1) << "20 per second, 1 s lifetime";
}

TEST_F(RenderParticles, PlayAtStartWaitsForActivationAndDeactivationClears) {
    ParticleEmitter& e = emitter(false);
    run(0.5f);
    EXPECT_FALSE(e.isPlaying());
    EXPECT_TRUE(e.particles().empty());

    e.object().setActive(true);
    EXPECT_TRUE(e.isPlaying());
    run(0.5f);
    EXPECT_FALSE(e.particles().empty());

    e.object().setActive(false);
    EXPECT_FALSE(e.isPlaying());
    EXPECT_TRUE(e.particles().empty());

    e.object().setActive(true);
    EXPECT_TRUE(e.isPlaying()) << "again on each activation";
}

TEST_F(RenderParticles, ParentActivationAndEnabledFlagCountToo) {
    SceneObject& parent = world.create("Parent");
    parent.setActive(false);
    ParticleEmitter& e = emitter();
    e.object().setParent(&parent);
    e.stop();
    parent.setActive(true);
    EXPECT_TRUE(e.isPlaying());
    e.setEnabled(false);
    EXPECT_FALSE(e.isPlaying());
    e.setEnabled(true);
    EXPECT_TRUE(e.isPlaying());
}

TEST_F(RenderParticles, WithoutPlayAtStartOnlyPlayStarts) {
    SceneObject& o = world.create("Sparks");
    o.setActive(false);
    ParticleEmitter& e = o.add<ParticleEmitter>();
    e.playAtStart = false;
    o.setActive(true);
    EXPECT_FALSE(e.isPlaying());
    e.play();
    EXPECT_TRUE(e.isPlaying());
}

TEST_F(RenderParticles, StopEndsEmissionAndLiveParticlesLiveOut) {
    ParticleEmitter& e = emitter();
    run(0.5f);
    e.stop();
    EXPECT_FALSE(e.isPlaying());
    std::size_t alive = e.particles().size();
    run(0.7f);  // the first ones reach their 1 s lifetime
    EXPECT_GT(e.particles().size(), 0u);
    EXPECT_LT(e.particles().size(), alive);
    run(1);
    EXPECT_TRUE(e.particles().empty());
}

TEST_F(RenderParticles, ABurstThatDoesNotLoopEndsWhenItsLastParticleDies) {
    ParticleEmitter& e = burster(12);
    e.looping = false;
    e.duration = 0.5f;
    e.lifetime = 0.8f;
    e.play();
    EXPECT_EQ(e.particles().size(), 12u);
    run(0.6f);
    EXPECT_FALSE(e.isEmitting());
    EXPECT_TRUE(e.isPlaying()) << "its particles are still alive";
    run(0.3f);
    EXPECT_TRUE(e.particles().empty());
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(RenderParticles, PlayWhilePlayingStartsAnotherCycle) {
    ParticleEmitter& e = burster(5);
    e.looping = false;
    e.play();
    run(0.2f);
    e.play();
    EXPECT_EQ(e.particles().size(), 10u);
}

TEST_F(RenderParticles, LoopingBurstsEveryCycleAndRateFollowsTime) {
    ParticleEmitter& e = emitter();
    e.stop();
    e.rate = 10;
    e.burst = 3;
    e.duration = 0.5f;
    e.lifetime = 10;
    e.play();
    run(2);
    // Bursts at 0, 0.5, 1, 1.5 and 2 s, and 10 per second for 2 s.
    EXPECT_NEAR(static_cast<int>(e.particles().size()), 5 * 3 + 20, 1);
}

TEST_F(RenderParticles, EmissionIsCapped) {
    ParticleEmitter& e = emitter();
    e.rate = std::numeric_limits<float>::infinity();
    e.lifetime = 100;
    run(0.1f);
    EXPECT_EQ(static_cast<int>(e.particles().size()), ParticleEmitter::maxParticles);
}

TEST_F(RenderParticles, MoveAlongTheirDirectionWithGravity) {
    ParticleEmitter& e = burster(1);
    e.object().localPosition = {1, 2, 0};
    e.speed = 3;
    e.gravity = 10;
    e.play();
    run(0.5f);
    ASSERT_EQ(e.particles().size(), 1u);
    const auto& p = e.particles()[0];
    EXPECT_NEAR(p.position.x, 1 + 1.5f, 1e-3f);
    EXPECT_LT(p.position.y, 2 - 0.5f * 10 * 0.5f * 0.5f * 0.8f);
    EXPECT_NEAR(p.velocity.y, -5, 1e-3f);
}

TEST_F(RenderParticles, TheObjectsTurnTurnsTheDirection) {
    ParticleEmitter& e = burster(1);
    e.object().setLocalEulerAngles({0, 0, 90});
    e.play();
    ASSERT_EQ(e.particles().size(), 1u);
    EXPECT_NEAR(e.particles()[0].velocity.x, 0, 1e-4f);
    EXPECT_NEAR(e.particles()[0].velocity.y, e.speed, 1e-4f);
}

TEST_F(RenderParticles, TimeScaleZeroFreezesThem) {
    ParticleEmitter& e = emitter();
    run(0.5f);
    auto before = e.particles();
    world.clock.setTimeScale(0);
    run(1);
    ASSERT_EQ(e.particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(e.particles()[i].position, before[i].position);
}

TEST_F(RenderParticles, TheSameSeedGivesTheSameParticles) {
    auto simulate = [&] {
        random::seed(7);
        World w;
        auto& e = w.create("Sparks").add<ParticleEmitter>();
        e.spread = 90;
        for (int i = 0; i < 30; ++i) w.frame(frame);
        std::vector<Vec3> out;
        for (const auto& p : e.particles()) out.push_back(p.position);
        return out;
    };
    auto first = simulate();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, simulate());
}

// However short a looping cycle is (data below the loader's range, set in
// code), a frame counts the cycles it spans instead of stepping through them.
TEST_F(RenderParticles, AVeryShortCycleCostsABoundedFrame) {
    for (float duration : {1e-10f, 1e-30f}) {
        SCOPED_TRACE(duration);
        ParticleEmitter& e = burster(1);
        e.duration = duration;
        e.play();
        world.frame(frame);
        EXPECT_EQ(static_cast<int>(e.particles().size()), ParticleEmitter::maxParticles)
            << "each cycle bursts, up to the cap";
        EXPECT_TRUE(e.isEmitting());
        world.destroy(e.object());
        world.frame(0);
    }
}

}  // namespace
}  // namespace eng
