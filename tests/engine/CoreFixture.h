#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Every lifecycle call of every Recorder, in the order they happened: "name.Awake", "name.Update".
using CallLog = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(CallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (m_OnStart)
            m_OnStart();
    }
    void Update(float /*deltaTime*/) override {
        Note("Update");
        if (m_OnUpdate)
            m_OnUpdate();
    }
    void FixedUpdate(float /*fixedDeltaTime*/) override {
        ++m_FixedSteps;
        if (m_OnFixedUpdate)
            m_OnFixedUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnSceneLoaded(int buildIndex) override { Note("OnSceneLoaded(" + std::to_string(buildIndex) + ")"); }

    std::function<void()> m_OnStart;
    std::function<void()> m_OnUpdate;
    std::function<void()> m_OnFixedUpdate;
    int m_FixedSteps = 0;

private:
    void Note(const std::string& call) { m_Log.push_back(m_Name + "." + call); }

    CallLog& m_Log;
    std::string m_Name;
};

// A fresh world and device for every case.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Platform::Reset();
        engine::Platform::Get().SetLogSink([this](const std::string& line) { m_Lines.push_back(line); });
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Platform::Reset();
    }

    static engine::World& World() { return engine::World::Get(); }
    static void Step(float deltaTime = 1.0f / 60.0f, int frames = 1) {
        for (int frame = 0; frame < frames; ++frame)
            engine::World::Get().Step(deltaTime);
    }
    // The calls logged since the last time this was asked.
    CallLog TakeCalls() { return std::exchange(m_Calls, {}); }

    CallLog m_Calls;
    std::vector<std::string> m_Lines;
};
