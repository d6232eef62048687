#include "game/Game.h"

#include "bus/Events.h"
#include "bus/MVC.h"
#include "clock/Timer.h"
#include "engine/console/ClockRange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "game/EnterSceneCommand.h"
#include "scenes/Scenes.h"

#include <charconv>

Game::~Game() {
    if (RunState::Current() == &m_State)
        RunState::SetCurrent(nullptr);
}

void Game::RegisterScenes() {
    MVC::Clear();
    ::RegisterScenes([](engine::GameObject& root) { root.AddComponent<Game>(); });
}

void Game::Awake() {
    Singleton<Game>::Awake();
    RunState::SetCurrent(&m_State);
}

void Game::Start() {
    engine::Platform& platform = engine::Platform::Get();
    Object().DontDestroyOnLoad();
    MVC::RegisterCommand<EnterSceneCommand>(Events::EnterScene);
    engine::World::Get().LoadScene(Consts::FarmScene);
    m_State.Load(platform.ScreenWidth(), platform.ScreenHeight());
    platform.Log("language   :" + platform.SystemLanguage());
}

void Game::OnSceneLoaded(int buildIndex) {
    engine::Platform::Get().Log("OnSceneLoaded   :" + std::to_string(buildIndex));
    MVC::Send(Events::EnterScene, {buildIndex});
}

void Game::TimeBack(const std::string& time) {
    engine::Platform::Get().Log("-----TimeBack  :" + time);
    std::int64_t seconds = 0;
    auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), seconds);
    if (error != std::errc() || end != time.data() + time.size() || time.empty()) {
        engine::Platform::Get().Log("TimeBack: \"" + time + "\" is not a time in whole seconds");
        return;
    }
    if (!engine::ClockInRange(static_cast<double>(seconds))) {
        engine::Platform::Get().Log("TimeBack: " + time + " is not a time from " + engine::ClockRangeText());
        return;
    }
    if (::Timer::Instance() != nullptr)
        ::Timer::Instance()->SetGameTime(seconds);
}
