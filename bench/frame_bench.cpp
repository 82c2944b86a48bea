// The cost of the engine's frame around behaviour code: one World::frame of a
// scene of 1,000 objects, each with a behaviour that has a frame hook, beside
// a plain loop of 1,000 virtual calls of the same hook.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/runtime/world.hpp"

namespace {

constexpr int objectCount = 1000;

class Ticker : public eng::Behaviour {
  public:
    long ticks = 0;
    void onFrame() override { ++ticks; }
    std::string_view kindName() const override { return "Ticker"; }
};

void BM_PlainVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<eng::Behaviour>> behaviours;
    for (int i = 0; i < objectCount; ++i) behaviours.push_back(std::make_unique<Ticker>());
    for (auto _ : state) {
        for (auto& b : behaviours) b->onFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_PlainVirtualCalls);

// Objects in a shallow tree (ten roots of 99 children), as scenes are built.
void BM_WorldFrame(benchmark::State& state) {
    eng::World world;
    eng::SceneObject* root = nullptr;
    for (int i = 0; i < objectCount; ++i) {
        if (i % 100 == 0) root = &world.create("Root");
        eng::SceneObject& o = i % 100 == 0 ? *root : world.create("Object", root);
        o.add<Ticker>();
    }
    world.frame(1.f / 60);  // start hooks out of the way
    for (auto _ : state) {
        world.frame(1.f / 60);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * objectCount);
}
BENCHMARK(BM_WorldFrame);

}  // namespace

BENCHMARK_MAIN();
