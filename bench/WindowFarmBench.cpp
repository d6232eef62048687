// The full farm drawn in the game window: 15 open pastures at their top level, every sheep walking, the
// truck and the conveyor running, drawn by SDL's software renderer. Run it in a display, for example
//   xvfb-run -a -s '-screen 0 1080x1920x24' build/look/flockstead_bench --benchmark_filter=Window
// It reports the CPU time of one frame (the step and the drawing) and the time from nothing to the first
// drawn frame of the farm.
#include "bench/BenchGame.h"
#include "data/DataTools.h"
#include "economy/Saver.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/SdlBackend.h"
#include "engine/console/EventLog.h"
#include "engine/core/Backend.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/store/SaveStore.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int FarmScene = 1;
constexpr int PastureCount = 15;
constexpr std::int64_t StartTime = 1700000000;
constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;
// Long enough for every pasture's sheep to have entered and the truck to have made a round.
constexpr int WarmUpFrames = 60 * 60;
// Drawn before measuring, ten seconds, so that the pictures on screen have been made at the sizes and
// turns they are drawn at (a frame makes only so many).
constexpr int WarmUpDrawnFrames = 600;

void UseSoftwareWindow() {
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// A game started on a fresh save in the window, optionally with every pasture open at its top level.
class WindowGame {
public:
    WindowGame(int width, int height, bool fullFarm)
        : m_Path((std::filesystem::temp_directory_path() /
                  ("flockstead-window-bench-" + std::to_string(::getpid()) + ".db"))
                     .string()) {
        RemoveFiles();
        ResetGameForBench(static_cast<double>(StartTime));
        m_Store = std::make_unique<engine::SaveStore>(m_Path);
        engine::SaveStore::SetCurrent(m_Store.get());
        if (fullFarm)
            OpenEveryPasture(*m_Store);
        m_Backend = engine::CreateWindowBackend(width, height, "Farm bench");
        Game::RegisterScenes();
        engine::World::Get().LoadScene(0);
        for (int frame = 0; frame < 10 && engine::World::Get().ActiveSceneIndex() != FarmScene; ++frame)
            Step();
        if (engine::World::Get().ActiveSceneIndex() != FarmScene)
            throw std::runtime_error("the farm scene did not load");
        Frame();
    }

    ~WindowGame() {
        engine::World::Reset();
        MVC::Clear();
        m_Backend.reset();
        engine::SaveStore::SetCurrent(nullptr);
        m_Store.reset();
        RemoveFiles();
        engine::Platform::Get().SetLogSink({});
    }

    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    static void Step() {
        engine::Platform::Get().AdvanceClock(FrameTime);
        engine::World::Get().Step(FrameTime);
        engine::EventLog::Clear();
    }

    void Frame() {
        m_Backend->PumpEvents();
        Step();
        m_Backend->Render();
    }

private:
    // Every pasture at its top level, and today's sign-in taken, so that no panel covers the farm.
    static void OpenEveryPasture(engine::SaveStore& store) {
        store.Save("SignIsTime", false);
        store.Save(Saver::FixedUpdateTimeKey, std::int64_t{StartTime + SecondsPerDay});
        store.Save("AreaUnlockCount", std::int32_t{PastureCount});
        for (int id = 1; id <= PastureCount; ++id) {
            const auto levels = DataTools::LoadData("Area" + std::to_string(id) + "Info").m_Rows.size();
            store.Save("AreaLevel" + std::to_string(id), static_cast<std::int32_t>(levels));
        }
    }

    void RemoveFiles() const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(m_Path + suffix);
    }

    std::string m_Path;
    std::unique_ptr<engine::SaveStore> m_Store;
    std::unique_ptr<engine::Backend> m_Backend;
};

bool SkipWithoutDisplay(benchmark::State& state) {
    if (HasDisplay())
        return false;
    state.SkipWithError("needs a display: run it under xvfb-run");
    return true;
}

// One frame of the full farm: the world's step and its drawing into the window.
void BM_WindowFullFarmFrame(benchmark::State& state) {
    if (SkipWithoutDisplay(state))
        return;
    UseSoftwareWindow();
    WindowGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    for (int frame = 0; frame < WarmUpFrames; ++frame)
        WindowGame::Step();
    for (int frame = 0; frame < WarmUpDrawnFrames; ++frame)
        game.Frame();
    for (auto _ : state)
        game.Frame();
}
BENCHMARK(BM_WindowFullFarmFrame)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From nothing to the first drawn frame of a new player's farm: the window opens, the start scene
// loads the tables, the farm scene is built and drawn once.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (SkipWithoutDisplay(state))
        return;
    UseSoftwareWindow();
    for (auto _ : state) {
        auto game = std::make_unique<WindowGame>(540, 960, false);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
