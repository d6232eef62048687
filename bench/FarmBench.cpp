// The full farm headless: 15 open pastures at their top level, every sheep walking, the truck and the
// conveyor running. One frame of it, and how many game seconds it plays per wall-clock second.
#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "data/DataTools.h"
#include "engine/audio/AudioDevice.h"
#include "engine/console/EventLog.h"
#include "engine/core/Backend.h"
#include "engine/core/Frame.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/ScenePath.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "farm/ObjectPool.h"
#include "game/Game.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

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

    // One frame as the headless game runs it: stepped, and its saves committed as it ends (left for the
    // store's thread, which writes them and folds the log when due).
    static void Step() {
        static engine::HeadlessBackend backend;
        engine::RunFrame(backend, FrameTime);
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

// Ten game minutes of the full farm, each frame timed on its own: conveyor wraps, and the store's
// writes and log folds on its own thread, are among them. The mean hides the slow frames, so the 99th
// percentile and the slowest frame are reported too, with the heap allocations of a frame.
void BM_FullFarmFrameSpread(benchmark::State& state) {
    FullFarm farm;
    constexpr int Frames = 10 * 60 * FramesPerSecond;
    std::vector<double> micros(Frames);
    std::uint64_t allocations = 0;
    int allocatingFrames = 0;
    for (auto _ : state) {
        for (double& time : micros) {
            const std::uint64_t before = HeapAllocations();
            const auto began = std::chrono::steady_clock::now();
            FullFarm::Step();
            const auto ended = std::chrono::steady_clock::now();
            const std::uint64_t made = HeapAllocations() - before;
            allocations += made;
            allocatingFrames += made > 0 ? 1 : 0;
            time = std::chrono::duration<double, std::micro>(ended - began).count();
        }
    }
    double total = 0.0;
    for (double time : micros)
        total += time;
    std::sort(micros.begin(), micros.end());
    state.counters["mean_us"] = total / Frames;
    state.counters["p99_us"] = micros[static_cast<std::size_t>(Frames * 0.99)];
    state.counters["slowest_us"] = micros.back();
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / Frames;
    state.counters["allocating_frames"] = allocatingFrames;
}
BENCHMARK(BM_FullFarmFrameSpread)->Iterations(1)->Unit(benchmark::kMillisecond);

// One game hour of the full farm after the warm-up: how many copies each pool made in it.
void BM_FullFarmPoolGrowth(benchmark::State& state) {
    FullFarm farm;
    const ObjectPool& pool = *ObjectPool::Instance();
    std::vector<double> before;
    for (const char* name : PooledNames)
        before.push_back(pool.Pool(name) ? static_cast<double>(pool.Pool(name)->Objects().size()) : 0.0);
    for (auto _ : state)
        FullFarm::Play(3600.0f);
    for (std::size_t i = 0; i < std::size(PooledNames); ++i) {
        const SubPool* sub = pool.Pool(PooledNames[i]);
        state.counters[std::string(PooledNames[i]) + "_copies"] = sub ? sub->Objects().size() : 0.0;
        state.counters[std::string(PooledNames[i]) + "_growth"] =
            (sub ? static_cast<double>(sub->Objects().size()) : 0.0) - before[i];
    }
    state.counters["pool_growth"] =
        FullFarm::PooledObjects() - std::accumulate(before.begin(), before.end(), 0.0);
}
BENCHMARK(BM_FullFarmPoolGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// How many wool pieces the full farm makes a game second (the kernel's wool events).
void BM_FullFarmWoolEvents(benchmark::State& state) {
    FullFarm farm;
    const SubPool& wool = *ObjectPool::Instance()->Pool("Wool");
    const std::size_t before = wool.SpawnCount();
    for (auto _ : state)
        FullFarm::Play(60.0f);
    state.counters["wool_per_s"] =
        static_cast<double>(wool.SpawnCount() - before) / (60.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FullFarmWoolEvents)->Iterations(1)->Unit(benchmark::kMillisecond);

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
