/*
 * Times World::Step alone, first on an empty world and then on one filled with objects that carry
 * a trivial component. Both benchmarks reset the world before and after, because it is shared
 * across the process and leftovers would add to the next measurement.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

class Counter : public engine::Component {
public:
    // Kept to one increment, so the time measured is mostly the world's own.
    void Update(float /*deltaTime*/) override { ++m_Frames; }
    int m_Frames = 0;
};

void BM_StepEmptyScene(benchmark::State& state) {
    engine::World::Reset();
    engine::World& world = engine::World::Get();
    for (auto _ : state)
        world.Step(FrameTime);
    engine::World::Reset();
}
BENCHMARK(BM_StepEmptyScene);

// Objects under a few roots, each with one trivial component.
void BM_StepBusyScene(benchmark::State& state) {
    engine::World::Reset();
    engine::World& world = engine::World::Get();
    const int objects = static_cast<int>(state.range(0));
    for (int root = 0; root < 10; ++root) {
        // An argument of 2000 gives each root 200 children; a remainder below ten is dropped.
        engine::GameObject& parent = world.CreateRoot("Area" + std::to_string(root));
        for (int index = 0; index < objects / 10; ++index)
            parent.CreateChild("Sheep").AddComponent<Counter>();
    }
    // This step is untimed, which keeps first-step work out of the loop.
    world.Step(FrameTime);
    for (auto _ : state)
        world.Step(FrameTime);
    state.counters["objects"] = static_cast<double>(world.LiveObjectCount());
    engine::World::Reset();
}
BENCHMARK(BM_StepBusyScene)->Arg(2000);

} // namespace
