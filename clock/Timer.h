#pragma once

#include "bus/Singleton.h"
#include "engine/core/Routine.h"

#include <cstdint>

// The game clock in whole Unix seconds, ticking once a second while the game runs and set again from
// the device clock on every return. It also moves the daily sign-in boundary and, after an absence,
// offers the offline award.
class Timer : public Singleton<Timer> {
public:
    std::int64_t GameTime() const { return m_GameTime; }
    // Sets the game time and moves the daily boundary on if the new time has reached it.
    void SetGameTime(std::int64_t time);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // Handles a return to the game (also the start).
    void EnterGame();
    // The once-a-second tick.
    engine::Routine RegisterTime();
    // Deals with the absence, 1.5 s after a return.
    engine::Routine GetAward();

    std::int64_t NextUpdateTime = 0;
    bool IsEnter = false;

private:
    void Tick();
    void PassBoundary();
    void LeaveGame();

    std::int64_t m_GameTime = 0;
    std::int32_t m_ExitTime = 0;
    double m_ExitAward = 0.0;
};
