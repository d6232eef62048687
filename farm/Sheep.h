#pragma once

#include "bus/Consts.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "farm/Role.h"
#include "farm/Signal.h"
#include "farm/WayPoints.h"

#include <array>

namespace engine {
class GameObject;
} // namespace engine

class PastureTable;

// One sheep of a pasture: it jumps in, walks to the shearing place, is shorn, walks back, eats and starts
// again. A press speeds it up for a while and collects the coins it shows.
//
// A sheep starts on a cache line of its own, so that what its every step reads and what the end of each
// leg reads always take the same few lines, whatever the heap gives it.
class alignas(64) Sheep : public Role, public engine::IPointerDownHandler {
public:
    static constexpr float SpeedUpDuration = 2.0f;
    static constexpr float JumpDuration = 0.8f;

    // What every frame reads comes first, beside the component's own fields: a sheep's step touches
    // as little memory as it can.
    bool IsSpeedUp = false;
    float SpeedUpTime = 0.0f;
    float CurrentWoolTime = 0.0f;

private:
    SheepState m_State = SheepState::None;
    int m_PointIndex = -1;
    // The point the sheep walks to now, m_PointIndex + 1 of the path of its state.
    engine::Vec2 m_Target;

public:
    // Then what the end of a leg reads, a few seconds after the last one did: the body, the shorn
    // fleece's callback, the paths and the moves.
    engine::SkeletonAnimation* Skeleton = nullptr;
    Signal<Sheep&> ExitWool;

private:
    WayPoints m_ExitPath;
    WayPoints m_EnterPath;
    // The sheep's animations, looked up on its body once.
    enum class Move { Jump, Full, Shorn, Regrow, Count };
    std::array<engine::SkeletonClip, static_cast<std::size_t>(Move::Count)> m_Moves;

public:
    Signal<Sheep&> ClickCoins;
    engine::GameObject* img_halo = nullptr;
    engine::GameObject* img_shadow = nullptr;
    engine::GameObject* img_coins = nullptr;

    bool IsShowCoins = false;
    bool IsWaitShow = false;

    // Starts a life in pasture `id`: waits `delay`, jumps in, then walks `enterPath` and `exitPath` in turn.
    void Load(int id, WayPoints enterPath, WayPoints exitPath, float delay);
    // Off: the body is neither animated nor drawn; the sheep goes on walking and working.
    void SetSheepEnabled(bool b);
    void ShowCoins();

    void OnUnspawn() override;
    void Update(float deltaTime) override;
    void OnPointerDown() override;

    SheepState State() const { return m_State; }
    int PointIndex() const { return m_PointIndex; }

private:
    engine::Routine StartMove(float delay);
    // A step towards the target along the path of the current state (Wait: in, Exit: out).
    void Walk(float deltaTime);
    // At the target: on to the next point, or the end of the path and the next state.
    void Arrive(float z);
    void EndShearing();
    void EndEating();
    // Inline: most sheep of a frame do nothing else.
    void AdvancePhaseClock(float deltaTime) {
        if (!IsSpeedUp) {
            CurrentWoolTime += deltaTime;
            return;
        }
        CurrentWoolTime += Consts::SpeedUp * deltaTime;
        RunDownSpeedUp(deltaTime);
    }
    void RunDownSpeedUp(float deltaTime);
    void StopSpeedUp();
    void LookUpMoves();
    void Play(Move move, bool loop);
    float Timing(const PastureTable& table) const;
    // Takes the next point of the path of the current state as the target.
    void Aim();
};
