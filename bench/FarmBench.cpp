// The full farm headless: 15 open pastures at their top level, every sheep walking, the truck and the
// conveyor running. One frame of it, and how many game seconds it plays per wall-clock second.
#include "bench/BenchGame.h"
#include "data/DataTools.h"
#include "engine/audio/AudioDevice.h"
#include "engine/console/EventLog.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/ScenePath.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "farm/ObjectPool.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int FramesPerSecond = 60;
// Two belt rounds: every pool has reached its size.
constexpr float WarmUpSeconds = 180.0f;
const char* const PooledNames[] = {"Sheep", "Wool", "Truck", "GetWoolTips"};

// A started game on a fresh save with every pasture open at its top level.
class FullFarm {
public:
    FullFarm()
        : m_Path((std::filesystem::temp_directory_path() /
                  ("flockstead-bench-" + std::to_string(::getpid()) + ".db"))
                     .string()) {
        RemoveFiles();
        ResetGameForBench(1700000000.0);
        m_Store = std::make_unique<engine::SaveStore>(m_Path);
        engine::SaveStore::SetCurrent(m_Store.get());
        m_Store->Save("AreaUnlockCount", std::int32_t{15});
        for (int id = 1; id <= 15; ++id) {
            const auto levels = DataTools::LoadData("Area" + std::to_string(id) + "Info").m_Rows.size();
            m_Store->Save("AreaLevel" + std::to_string(id), static_cast<std::int32_t>(levels));
        }
        Game::RegisterScenes();
        engine::World::Get().LoadScene(0);
        for (int frame = 0; frame < 10 && engine::World::Get().ActiveSceneIndex() != 1; ++frame)
            Step();
        if (engine::World::Get().ActiveSceneIndex() != 1)
            throw std::runtime_error("the farm scene did not load");
        Play(WarmUpSeconds);
    }

    ~FullFarm() {
        engine::World::Reset();
        MVC::Clear();
        engine::SaveStore::SetCurrent(nullptr);
        m_Store.reset();
        RemoveFiles();
        engine::Platform::Get().SetLogSink({});
    }

    static void Step() {
        engine::Platform::Get().AdvanceClock(FrameTime);
        engine::World::Get().Step(FrameTime);
        engine::EventLog::Clear();
    }

    static void Play(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * FramesPerSecond); ++frame)
            Step();
    }

    static double PooledObjects() {
        const ObjectPool& pool = *ObjectPool::Instance();
        double total = 0.0;
        for (const char* name : PooledNames)
            if (const SubPool* sub = pool.Pool(name))
                total += static_cast<double>(sub->Objects().size());
        return total;
    }

private:
    void RemoveFiles() const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(m_Path + suffix);
    }

    std::string m_Path;
    std::unique_ptr<engine::SaveStore> m_Store;
};

void BM_FullFarmFrame(benchmark::State& state) {
    FullFarm farm;
    const double pooled = FullFarm::PooledObjects();
    for (auto _ : state)
        FullFarm::Step();
    state.counters["sheep"] = static_cast<double>(ObjectPool::Instance()->Pool("Sheep")->Objects().size());
    state.counters["live_objects"] = static_cast<double>(engine::World::Get().LiveObjectCount());
    state.counters["pool_growth"] = FullFarm::PooledObjects() - pooled;
}
BENCHMARK(BM_FullFarmFrame)->Unit(benchmark::kMicrosecond);

// One game second per iteration; the rate is game seconds played per wall-clock second.
void BM_FullFarmGameSecondsPerSecond(benchmark::State& state) {
    FullFarm farm;
    const double pooled = FullFarm::PooledObjects();
    for (auto _ : state)
        FullFarm::Play(1.0f);
    state.counters["game_s_per_s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pool_growth"] = FullFarm::PooledObjects() - pooled;
}
BENCHMARK(BM_FullFarmGameSecondsPerSecond)->Unit(benchmark::kMillisecond);

// One console path lookup on the full farm: a top-bar button (0), a sheep's coin in the last pasture (1),
// a panel button found at any depth (2).
void BM_FullFarmPathLookup(benchmark::State& state) {
    FullFarm farm;
    const char* const paths[] = {
        "MenuCanvas/UITop/plane/btn_SignIn",
        "MenuCanvas/UIBG/ScrollView/CollectRegion/AreaGroup/Area15/other/ActivityArea/"
        "Sheep[29]/img_coins",
        "MenuCanvas//btn_Hide"};
    const char* const path = paths[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::FindByPath(path));
}
BENCHMARK(BM_FullFarmPathLookup)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
