#pragma once

#include "bus/MVC.h"
#include "data/DataTools.h"
#include "engine/audio/AudioDevice.h"
#include "engine/console/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/ScenePath.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/SaveStore.h"
#include "game/Game.h"
#include "tests/game/TestTables.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A fresh game on a new save: a reset world and device (fixed clock, fixed seed, silent audio), a store
// on a temporary file, the source assets with the small test tables (loaded afresh), and the game started
// until the farm scene stands.
//
// Derived fixtures prepare the save or the device before the start by overriding PrepareStore or
// PrepareDevice, or set m_AutoStart = false in their constructor and call StartGame themselves.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = engine::World::FixedDeltaTime;
    static constexpr double StartClock = 1700000000.0; // 2023-11-14 22:13:20 UTC

    void SetUp() override {
        engine::World::Reset();
        engine::Platform::Reset();
        engine::Platform& platform = engine::Platform::Get();
        platform.FixClock(StartClock);
        platform.Seed(12345);
        platform.SetSystemLanguage("English");
        platform.SetLogSink([this](const std::string& line) { m_Log.push_back(line); });
        engine::AudioDevice::Set(std::make_unique<engine::SilentAudioDevice>());
        engine::EventLog::Clear();
        engine::Resources::SetRoot(TestAssetRoot());
        engine::Resources::ClearTemplates();
        // The tables stay loaded for the whole program: those of an earlier test, read from another
        // folder, must not be this game's.
        DataTools::Clear();
        MVC::Clear();
        OpenStore();
        PrepareStore(Store());
        PrepareDevice(platform);
        if (m_AutoStart)
            StartGame();
    }

    void TearDown() override {
        engine::World::Reset();
        DataTools::Clear();
        MVC::Clear();
        engine::SaveStore::SetCurrent(nullptr);
        m_Store.reset();
        RemoveStoreFiles();
        engine::Platform::Get().SetLogSink({});
    }

    virtual void PrepareStore(engine::SaveStore& /*store*/) {}
    virtual void PrepareDevice(engine::Platform& /*platform*/) {}
    // Registers the scenes the start loads; a fixture may add to them or replace one.
    virtual void RegisterGameScenes() { Game::RegisterScenes(); }

    // Registers the scenes, loads the start scene and runs frames until the farm scene stands.
    void StartGame() {
        RegisterGameScenes();
        engine::World::Get().LoadScene(0);
        for (int frame = 0; frame < 10 && !FarmSceneStands(); ++frame)
            Step();
        ASSERT_TRUE(FarmSceneStands()) << "the farm scene did not load";
        Step(); // the farm scene's first-active steps
    }

    bool FarmSceneStands() const {
        return engine::World::Get().ActiveSceneIndex() == 1 && engine::World::Get().FindRoot("MenuCanvas");
    }

    // Runs frames of the fixed frame time; the device clock moves with them.
    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            engine::Platform::Get().AdvanceClock(FrameTime);
            engine::World::Get().Step(FrameTime);
        }
    }

    // Runs frames until `seconds` of frame time have passed.
    void Wait(float seconds) { Step(static_cast<int>(std::ceil(seconds / FrameTime - 1e-4f))); }

    // A scene object by console path ("MenuCanvas/UITop", "MenuCanvas//btn_Setting"), or nullptr.
    engine::GameObject* Find(const std::string& path) const { return engine::FindByPath(path); }

    // Taps the object at the path; fails the test when it is missing or takes no touches.
    void Tap(const std::string& path) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << "no object " << path;
        std::string error;
        ASSERT_TRUE(engine::Input::Tap(*object, &error)) << path << ": " << error;
    }

    // The bus events raised since the last call, one line each ("E_UpdateCoin coinNum=25").
    std::vector<std::string> DrainEvents() { return engine::EventLog::Drain(); }

    engine::SaveStore& Store() { return *m_Store; }
    const std::vector<std::string>& Log() const { return m_Log; }

    bool m_AutoStart = true;

private:
    void OpenStore() {
        static std::atomic<int> counter{0};
        m_StorePath =
            (std::filesystem::temp_directory_path() /
             ("flockstead-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".db"))
                .string();
        RemoveStoreFiles();
        m_Store = std::make_unique<engine::SaveStore>(m_StorePath);
        engine::SaveStore::SetCurrent(m_Store.get());
    }

    void RemoveStoreFiles() const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(m_StorePath + suffix);
    }

    std::string m_StorePath;
    std::unique_ptr<engine::SaveStore> m_Store;
    std::vector<std::string> m_Log;
};
