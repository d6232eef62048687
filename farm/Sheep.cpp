/*
 * Runs a sheep through its life: None until the delay ends, Jump, then the round Wait, Shearing,
 * Exit, Eat and back to Wait. Load prepares the body and paths and starts the StartMove routine,
 * which hands over to Update on landing. From then on Walk and Arrive drive the two walking
 * states, and CurrentWoolTime drives the two standing ones. Walking always heads for m_Target, so
 * a change of state or point must be followed by Aim. OnUnspawn puts the state back to None, in
 * which Update and presses do nothing.
 */
#include "farm/Sheep.h"

#include "bus/Events.h"
#include "bus/MVC.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "services/RunState.h"
#include "services/Sound.h"

#include <string>

namespace {

// A sheep may lack any of its pictures; a null one is skipped.
void SetShown(engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

void Sheep::Load(int id, WayPoints enterPath, WayPoints exitPath, float delay) {
    SetID(id);
    Object().SetTag("Sheep" + std::to_string(id));
    m_State = SheepState::None;
    SetShown(img_shadow, false);
    Skeleton->SetSkin(std::to_string(id));
    Skeleton->Rebuild();
    // The clips must be in place before StartMove plays the jump.
    LookUpMoves();
    m_EnterPath = enterPath;
    m_ExitPath = exitPath;
    m_PointIndex = 0;
    StartRoutine(StartMove(delay));
    SetShown(img_halo, false);
    const engine::Vec3 position = Object().LocalPosition();
    // The sheep waits at the first point of the way in and keeps its depth. Aim takes the second
    // point after landing, so the way in needs at least two.
    Object().SetLocalPosition({m_EnterPath[0].x, m_EnterPath[0].y, position.z});
    SetSheepEnabled(true);
}

void Sheep::SetSheepEnabled(bool b) {
    Skeleton->SetEnabled(b);
}

void Sheep::ShowCoins() {
    // Before landing the offer is only noted in IsWaitShow; StartMove shows it when the jump is
    // over.
    if (m_State == SheepState::None || m_State == SheepState::Jump) {
        IsShowCoins = false;
        IsWaitShow = true;
        SetShown(img_coins, false);
        return;
    }
    IsShowCoins = true;
    SetShown(img_coins, true);
}

void Sheep::OnUnspawn() {
    IsShowCoins = false;
    // An offer still waiting for the landing belongs to this life only.
    IsWaitShow = false;
    // Callbacks belong to one life; left in place, they would run again for the next user of this
    // copy.
    ExitWool.Clear();
    ClickCoins.Clear();
    SetShown(img_coins, false);
    m_State = SheepState::None;
    // A sheep leaves the pool rested: the next life starts at its pasture's own pace.
    SpeedUpTime = 0.0f;
    StopSpeedUp();
    Object().SetParent(engine::World::Get().FindFirstWithTag("SheepGrid"), true);
}

engine::Routine Sheep::StartMove(float delay) {
    co_await engine::WaitSeconds(delay);
    m_State = SheepState::Jump;
    Play(Move::Jump, false);
    co_await engine::WaitSeconds(JumpDuration);
    if (IsWaitShow) {
        IsShowCoins = true;
        IsWaitShow = false;
        SetShown(img_coins, true);
    }
    SetShown(img_shadow, true);
    // The state comes before Aim, which chooses the path by it.
    m_State = SheepState::Wait;
    Aim();
    Play(Move::Full, true);
}

// A frame of a sheep is a step of its walk or a tick of its phase clock; the changes of state, rare,
// are kept out of this path.
void Sheep::Update(float deltaTime) {
    // The tests follow one another without else, so a sheep that arrives or finishes shearing
    // begins its next phase in the same frame. Only the end of eating waits a frame before
    // walking.
    if (m_State == SheepState::Wait)
        Walk(deltaTime);
    if (m_State == SheepState::Shearing) {
        if (CurrentWoolTime < Timing(RunState::Current()->SheepWoolTime))
            AdvancePhaseClock(deltaTime);
        else
            EndShearing();
    }
    if (m_State == SheepState::Exit)
        Walk(deltaTime);
    if (m_State == SheepState::Eat) {
        if (CurrentWoolTime < Timing(RunState::Current()->SheepEatTime))
            AdvancePhaseClock(deltaTime);
        else
            EndEating();
    }
}

void Sheep::EndShearing() {
    ExitWool.Invoke(*this);
    m_State = SheepState::Exit;
    // Minus one makes Aim take point 0, the start of the way out.
    m_PointIndex = -1;
    Aim();
    CurrentWoolTime = 0.0f;
    Play(Move::Shorn, true);
}

void Sheep::EndEating() {
    // The sheep is not moved to point 0 of the way in; it walks from where it ate straight to
    // point 1.
    m_PointIndex = 0;
    CurrentWoolTime = 0.0f;
    m_State = SheepState::Wait;
    Aim();
    Play(Move::Full, true);
}

// One length serves both the arrival test and the step: the step lands on the target when it reaches
// it, and otherwise goes a step's length along the way to it.
void Sheep::Walk(float deltaTime) {
    engine::GameObject& object = Object();
    const engine::Vec2 target = m_Target;
    const engine::Vec3 position = object.LocalPosition();
    const engine::Vec3 toTarget{target.x - position.x, target.y - position.y, 0.0f};
    const float distance = toTarget.Length();
    if (distance <= Consts::RangeClosedDistance) {
        Arrive(position.z);
        return;
    }
    float step = Timing(RunState::Current()->SheepMoveSpeeds) * deltaTime;
    if (IsSpeedUp) {
        step *= Consts::SpeedUp;
        // This frame's step is already lengthened, so the boost still counts in full on the frame
        // that ends it.
        RunDownSpeedUp(deltaTime);
    }
    // With 10 to go and a step of 4 the sheep covers 0.4 of the way; with 3 to go it lands exactly
    // on the target, and Arrive follows at the next walking frame.
    if (distance <= step)
        object.SetLocalPosition({target.x, target.y, position.z});
    else
        object.SetLocalPosition(position + toTarget * (step / distance));
}

void Sheep::Arrive(float z) {
    engine::GameObject& object = Object();
    const WayPoints& path = m_State == SheepState::Exit ? m_ExitPath : m_EnterPath;
    object.SetLocalPosition({m_Target.x, m_Target.y, z});
    // On three points the way in starts at index 0: reaching point 1 moves the index to 1, and
    // reaching point 2 fails the test (2 < 2) and ends the path. The way out starts at -1 and so
    // visits point 0 as well.
    if (m_PointIndex + 1 < static_cast<int>(path.Size()) - 1) {
        if (m_PointIndex == -1) {
            m_PointIndex = 0;
            object.SetLocalPosition({path[0].x, path[0].y, z});
        } else {
            m_PointIndex += 1;
        }
        Aim();
    } else if (m_State == SheepState::Exit) {
        m_State = SheepState::Eat;
        Play(Move::Regrow, false);
        CurrentWoolTime = 0.0f;
    } else if (m_State == SheepState::Wait) {
        m_State = SheepState::Shearing;
        CurrentWoolTime = 0.0f;
    }
}

void Sheep::Aim() {
    const WayPoints& path = m_State == SheepState::Exit ? m_ExitPath : m_EnterPath;
    m_Target = path[static_cast<std::size_t>(m_PointIndex + 1)];
}

void Sheep::RunDownSpeedUp(float deltaTime) {
    SpeedUpTime -= deltaTime;
    if (SpeedUpTime <= 0.0f)
        StopSpeedUp();
}

void Sheep::StopSpeedUp() {
    IsSpeedUp = false;
    Skeleton->SetTimeScale(1.0f);
    SetShown(img_halo, false);
}

void Sheep::OnPointerDown() {
    if (m_State == SheepState::None)
        return;
    RunState& game = *RunState::Current();
    Sound::Instance()->PlayEffect("sheep" + std::to_string(engine::Platform::Get().RandomRange(1, 4)));
    if (IsShowCoins) {
        // Lowered before the callbacks run, so an offer made by one of them through ShowCoins is
        // kept.
        IsShowCoins = false;
        SetShown(img_coins, false);
        ClickCoins.Invoke(*this);
        if (game.IsFirstEnterGame) {
            MVC::Send(Events::FingerTips, {0, nullptr});
            game.SetIsFirstEnterGame(false);
        }
    }
    IsSpeedUp = true;
    // A further press sets the time back to 2 seconds rather than adding to it. Nothing runs it
    // down during the jump, so a press in the air keeps its full length for the walk.
    SpeedUpTime = SpeedUpDuration;
    SetShown(img_halo, true);
    Skeleton->SetTimeScale(Consts::SpeedUp);
}

void Sheep::LookUpMoves() {
    const auto at = [this](Move move) -> engine::SkeletonClip& {
        return m_Moves[static_cast<std::size_t>(move)];
    };
    at(Move::Jump) = Skeleton->Clip(Consts::Jump);
    at(Move::Full) = Skeleton->Clip(Consts::MoveFull);
    at(Move::Shorn) = Skeleton->Clip(Consts::MoveShorn);
    at(Move::Regrow) = Skeleton->Clip(Consts::SetNewWool);
}

void Sheep::Play(Move move, bool loop) {
    Skeleton->Play(m_Moves[static_cast<std::size_t>(move)], loop);
}

// The pasture's id picks the entry, so SetID must come before the first timed step.
float Sheep::Timing(const PastureTable& table) const {
    return table.At(ID());
}
