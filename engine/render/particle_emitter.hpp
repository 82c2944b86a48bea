#pragma once
// A particle emitter: simulated on game time (also headless, so its state is
// readable in tests), drawn by the renderer at its sorting order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/part.hpp"

namespace eng {

class ParticleEmitter : public Part {
  public:
    // --- Settings (scene data) ---
    bool playAtStart = true;  // starts when its object becomes active
    bool looping = true;
    float duration = 1;    // seconds of emission per cycle
    float rate = 20;       // particles per second
    int burst = 0;         // particles emitted at once when a cycle begins
    float lifetime = 1;    // seconds
    float speed = 2;       // world units per second
    float direction = 90;  // degrees, 90 is up
    float spread = 30;     // degrees either side
    float gravity = 0;     // world units per second squared, downwards
    float startSize = 0.2f, endSize = 0.1f;
    Color startColor, endColor{1, 1, 1, 0};
    std::string sprite;    // empty: a round dot
    int sortingOrder = 0;  // its renderer's sorting order

    // Starts a cycle from its beginning (also when playing): emits the burst,
    // then rate particles per second for duration seconds, again and again when looping.
    void play();
    // Stops emitting; live particles live out their lifetime.
    void stop();
    // From play until stop, or until a cycle that does not loop has ended and
    // its last particle has died.
    bool isPlaying() const { return playing_; }
    // Whether new particles are being emitted.
    bool isEmitting() const { return emitting_; }

    struct Particle {
        Vec3 position, velocity;  // world units, world units per second
        float age, lifetime;      // seconds
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by dt seconds (called by the particle system).
    void simulate(float dt);

    // Most particles alive at once; emission beyond it is dropped.
    static constexpr int maxParticles = 1000;
    // Highest rate data may ask for, particles per second.
    static constexpr float maxRate = 1000;

    std::string_view kindName() const override { return "ParticleEmitter"; }
    static void describe(TypeBuilder<ParticleEmitter>& t);

  protected:
    // Becoming active plays it when playAtStart; becoming inactive stops it and clears its
    // particles.
    void onLiveChanged(bool live) override;

  private:
    // Emits count particles at the object's position, in its direction turned by its rotation about
    // z.
    void emit(int count);

    bool playing_ = false, emitting_ = false;
    float elapsed_ = 0, toEmit_ = 0;  // seconds into the cycle, particles owed
    std::vector<Particle> particles_;
};

}  // namespace eng
