#include "engine/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"

namespace eng {

void ParticleEmitter::play() {
    playing_ = emitting_ = true;
    elapsed_ = toEmit_ = 0;
    emit(burst);
}

void ParticleEmitter::stop() { playing_ = emitting_ = false; }

void ParticleEmitter::simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so each step already moves at the new speed. Particles
        // emitted further down first move on the next call.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        // A single cycle emits only up to its end.
        float emittingTime = looping ? dt : std::clamp(duration - elapsed_, 0.f, dt);
        // Advanced only after the emitting time was worked out: with duration 1, elapsed 0.95 and
        // dt 0.1, a single cycle emits for 0.05 seconds.
        elapsed_ += dt;
        toEmit_ += std::max(rate, 0.f) * emittingTime;
        // The fraction carries over: at rate 20 and dt 0.016 each step owes 0.32, so the fourth
        // reaches 1.28, emits one and keeps 0.28.
        int count = static_cast<int>(std::min(toEmit_, float(maxParticles)));
        toEmit_ = std::min(toEmit_ - count, 1.f);  // what the cap left out is dropped
        emit(count);
        if (looping && duration > 0 && elapsed_ >= duration) {
            // Every cycle that began in this frame bursts; counted, not stepped
            // through, so a very short cycle costs no more than a long one.
            double cycles = std::floor(double(elapsed_) / duration);
            elapsed_ = std::fmod(elapsed_, duration);
            // With duration 1 and elapsed 2.5, two bursts are due and 0.5 stays on the clock. The
            // cap is applied in double, before the cast could overflow an int.
            emit(static_cast<int>(std::min(cycles * std::max(burst, 0), double(maxParticles))));
        } else if (!looping && elapsed_ >= duration) {
            emitting_ = false;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::emit(int count) {
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    const SceneObject& o = object();
    Vec3 origin = o.position();
    float turn = o.eulerAngles().z;
    for (int i = 0; i < count; ++i) {
        float degrees = direction + turn + random::range(-spread, spread);
        float radians = glm::radians(degrees);
        Vec3 velocity{std::cos(radians) * speed, std::sin(radians) * speed, 0};
        particles_.push_back({origin, velocity, 0, lifetime});
    }
}

void ParticleEmitter::onLiveChanged(bool nowActive) {
    if (nowActive) {
        if (playAtStart) play();
    } else {
        stop();
        particles_.clear();
    }
}

}  // namespace eng
