#pragma once

#include "bus/Consts.h"
#include "bus/Events.h"
#include "bus/MVC.h"
#include "clock/Timer.h"
#include "economy/Saver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/RunState.h"
#include "tests/game/GameFixture.h"
#include "ui/UITop.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

// The started game seen from the top bar: its controls by path, the game clock, experience gains and
// restarts on the same save.
class HudFixture : public GameFixture {
protected:
    static constexpr const char* LevelUpButton = "MenuCanvas/UITop/plane/btn_upgrade";
    static constexpr const char* ClaimButton = "MenuCanvas/UprgadeSrue/Plane/btn_GetAward";
    static constexpr const char* Notice = "MenuCanvas/UprgadeSrue";
    static constexpr const char* SpeedUpButton = "MenuCanvas/UITop/plane/btn_speedUp";
    static constexpr const char* SpeedUpOffer = "MenuCanvas/SpeedUpPlane";
    static constexpr const char* FreeSpeedUp = "MenuCanvas/SpeedUpPlane/Plane/btn_free";
    static constexpr const char* DeclineSpeedUp = "MenuCanvas/SpeedUpPlane/Plane/btn_CloseSpeedUpPlane";

    UITop& Top() const { return *Find("MenuCanvas/UITop")->GetComponent<UITop>(); }
    RunState& TheState() const { return *RunState::Current(); }
    std::int64_t Now() const { return Timer::Instance()->GameTime(); }

    bool Active(const std::string& path) const {
        engine::GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        return Find(path)->GetComponent<engine::Text>()->GetText();
    }
    const engine::Image& ImageAt(const std::string& path) const {
        return *Find(path)->GetComponent<engine::Image>();
    }
    bool Pressable(const std::string& path) const {
        return Find(path)->GetComponent<engine::Button>()->Interactable();
    }

    void GainExp(double count) { MVC::Send(Events::UpdateGameLevel, UpdateGameLevelArgs{count}); }
    // Earns what the level still needs and presses the level-up button.
    void LevelUp() {
        GainExp(Saver::NeedExp(Top().GameLevel));
        Tap(LevelUpButton);
    }

    static bool HasEvent(const std::vector<std::string>& lines, const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
    // An amount as the event log writes it.
    static std::string Amount(double value) {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }

    // The drained bus events whose line starts with `name`.
    std::vector<std::string> EventsNamed(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& line : DrainEvents())
            if (line == name || line.rfind(name + " ", 0) == 0)
                found.push_back(line);
        return found;
    }

    // The app goes to the background for `seconds` of device time and comes back; no frame runs meanwhile.
    void Background(double seconds) {
        engine::World::Get().SetPaused(true);
        engine::Platform::Get().AdvanceClock(seconds);
        engine::World::Get().SetPaused(false);
    }

    // The process ends and the game starts again on the same save.
    void Restart() {
        engine::World::Get().Shutdown();
        engine::World::Reset();
        MVC::Clear();
        engine::Resources::ClearTemplates();
        StartGame();
    }
};
