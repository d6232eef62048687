#include "clock/Timer.h"

#include "bus/Consts.h"
#include "bus/Events.h"
#include "bus/MVC.h"
#include "economy/SaveAction.h"
#include "economy/Saver.h"
#include "engine/core/Platform.h"

#include <algorithm>
#include <climits>

namespace {

constexpr std::int64_t SecondsPerDay = 86400;
constexpr std::int32_t AwardAbsence = 30;
constexpr float AwardDelay = 1.5f;
constexpr std::int32_t ExitTimeInterval = 60;

} // namespace

void Timer::Awake() {
    Singleton<Timer>::Awake();
    NextUpdateTime = Saver::GetUpdateTime();
    m_GameTime = Saver::GetNowTime();
    StartRoutine(RegisterTime());
}

void Timer::OnEnable() {
    EnterGame();
}

void Timer::OnDisable() {
    LeaveGame();
}

void Timer::OnApplicationPause(bool paused) {
    if (paused)
        LeaveGame();
    else
        EnterGame();
}

// The exit time is kept current while the game runs (each minute, and when an award is paid), so a
// game that is killed has its playing time counted as an absence for at most that minute.
engine::Routine Timer::RegisterTime() {
    for (std::int32_t ticks = 1;; ++ticks) {
        Tick();
        if (ticks % ExitTimeInterval == 0)
            Saver::SetExitAppTime(Saver::GetNowTime());
        co_await engine::WaitSeconds(1.0f);
    }
}

void Timer::SetGameTime(std::int64_t time) {
    m_GameTime = time;
    PassBoundary();
}

void Timer::Tick() {
    SetGameTime(m_GameTime + 1);
}

// Once the game time reaches the daily boundary, the boundary moves to the first grid point after it
// and a sign-in reward is due. A boundary more than a day ahead (the clock was set back, or the save
// comes from a clock that ran ahead) moves back by whole days to within a day. Every change of the game
// time comes here, so the boundary is always ahead of the clock, at most a day.
void Timer::PassBoundary() {
    SaveAction action;
    if (m_GameTime < NextUpdateTime) {
        const std::int64_t wait = NextUpdateTime - m_GameTime;
        if (wait <= SecondsPerDay)
            return;
        NextUpdateTime -= (wait - 1) / SecondsPerDay * SecondsPerDay;
        Saver::SetUpdateTime(NextUpdateTime);
        return;
    }
    NextUpdateTime = m_GameTime + SecondsPerDay - (m_GameTime - NextUpdateTime) % SecondsPerDay;
    Saver::SetUpdateTime(NextUpdateTime);
    Saver::SetSignIsTime(true);
}

// A return while the last one is still being dealt with starts no second award routine, but it still
// sets the clock and adds its absence to the one waiting, so both absences are paid.
void Timer::EnterGame() {
    const bool handling = IsEnter;
    IsEnter = true;
    NextUpdateTime = Saver::GetUpdateTime();
    SetGameTime(Saver::GetNowTime());
    const std::int64_t exitAppTime = Saver::GetExitAppTime();
    engine::Platform::Get().Log("exitAppTime    :" + std::to_string(exitAppTime) +
                                "  enterAppTime   进入到前台  :" + std::to_string(m_GameTime));
    const auto absence = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(Saver::GetNowTime() - exitAppTime, INT32_MIN, INT32_MAX));
    if (handling) {
        m_ExitTime = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{m_ExitTime} + std::max(absence, 0), INT32_MAX));
        return;
    }
    m_ExitTime = absence;
    StartRoutine(GetAward());
}

engine::Routine Timer::GetAward() {
    co_await engine::WaitSeconds(AwardDelay);
    if (m_ExitTime >= AwardAbsence) {
        SaveAction action;
        // The absence is paid into the waiting award, which is stored: a game that ends without leaving
        // counts its next absence from here, not from the old exit time again.
        Saver::SetExitAppTime(Saver::GetNowTime());
        m_ExitAward = Saver::GetOffLineAward(m_ExitTime);
        MVC::Send(Events::UIOffLineAward, {m_ExitAward});
    } else if (Saver::GetAreaUnlockCount() >= Consts::SignInAreaCount && Saver::GetSignIsTime()) {
        MVC::Send(Events::UISignIn);
    }
    IsEnter = false;
}

void Timer::LeaveGame() {
    engine::Platform::Get().Log("exitAppTime  离开游戏   :" + std::to_string(m_GameTime));
    Saver::SetExitAppTime(Saver::GetNowTime());
}
