// One update of many move tweens, beside the floor it is measured against: a
// plain loop that eases as many positions held in an array.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/world.hpp"

namespace {

constexpr int tweenCount = 64000;
constexpr float frameTime = 1.f / 60;
constexpr float longEnough = 1e6f;  // seconds: no tween ends while the benchmark runs

// Game time advances by one frame between updates, as it does in a frame.
void advanceClock(eng::World& world) { world.clock.advance(frameTime); }

void BM_TweenUpdate(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < tweenCount; ++i) {
        eng::SceneObject& o = world.create("Box");
        o.localPosition = {static_cast<float>(i), 0, 0};
        world.tweens.start({.target = o, .x = i + 1.f, .y = 1, .duration = longEnough});
    }
    for (auto _ : state) {
        advanceClock(world);
        world.tweens.update();
    }
    state.SetItemsProcessed(state.iterations() * tweenCount);
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

// The same work with nothing around it: positions in one array, eased in place.
struct PlainMove {
    eng::Vec3 position, from, to;
    double begin;
    float length;
    eng::EaseCurve ease;
};

void BM_PlainEaseLoop(benchmark::State& state) {
    eng::World world;  // only for its clock
    std::vector<PlainMove> moves;
    for (int i = 0; i < tweenCount; ++i) {
        eng::Vec3 p{static_cast<float>(i), 0, 0};
        moves.push_back({p, p, {i + 1.f, 1, 0}, 0, longEnough, eng::EaseCurve::OutExpo});
    }
    for (auto _ : state) {
        advanceClock(world);
        const double now = world.clock.time();
        for (PlainMove& m : moves) {
            float e = eng::ease(m.ease, static_cast<float>((now - m.begin) / m.length));
            eng::Vec3 v = glm::mix(m.from, m.to, e);
            m.position.x = v.x;
            m.position.y = v.y;
        }
        benchmark::DoNotOptimize(moves.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * tweenCount);
}
BENCHMARK(BM_PlainEaseLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
