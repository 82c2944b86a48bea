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
    bool playOnAwake = true;       // starts when its object becomes active
    bool looping = true;
    float duration = 1;            // seconds of emission per cycle
    float rate = 20;               // particles per second
    int burst = 0;                 // particles emitted at once on play
    float lifetime = 1;            // seconds
    float speed = 2;               // world units per second
    float direction = 90;          // degrees, 90 is up
    float spread = 30;             // degrees either side
    float gravity = 0;             // world units per second squared, downwards
    float startSize = 0.2f, endSize = 0.1f;
    Color startColor, endColor{1, 1, 1, 0};
    std::string sprite;            // empty: a round dot
    int sortingOrder = 0;          // its renderer's sorting order

    void play();
    void stop();                   // stops emitting; live particles fade out
    bool isPlaying() const { return playing_; }

    struct Particle {
        Vec3 position, velocity;
        float age, lifetime;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by dt seconds (called by the particle system).
    void simulate(float dt);

    std::string_view kindName() const override { return "ParticleEmitter"; }

protected:
    void onEnabledChanged() override;

private:
    bool playing_ = false;
    float elapsed_ = 0, toEmit_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace eng
