#include "farm/Truck.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "services/RunState.h"
#include "services/Sound.h"

void Truck::Awake() {
    m_Skeleton = Object().GetComponentInChildren<engine::SkeletonAnimation>();
}

void Truck::Init() {
    m_Skeleton->SetAnimation(0, "stand", true);
    Restore();
}

void Truck::Restore() {
    m_IsArrive = false;
    m_CurrVolume = 0.0;
    Object().SetLocalPosition({0.0f, 0.0f, Object().LocalPosition().z});
    Loading.Invoke(*this);
}

void Truck::Update(float deltaTime) {
    const engine::Vec3 position = Object().LocalPosition();
    if (position.x >= Destination) {
        Restore();
        return;
    }
    float step = RunState::Current()->TruckSpeed * deltaTime;
    if (IsSpeedUp) {
        SpeedUpTime -= deltaTime;
        if (SpeedUpTime <= 0.0f) {
            m_Skeleton->SetAnimation(0, "stand", true);
            IsSpeedUp = false;
        }
        step *= Consts::SpeedUp;
    }
    Object().SetLocalPosition(engine::MoveTowards(position, {Destination, 0.0f, position.z}, step));
    if (Object().LocalPosition().x >= LoadingPoint && !m_IsArrive) {
        m_IsArrive = true;
        Reached.Invoke(*this);
    }
}

void Truck::SpeedUp() {
    IsSpeedUp = true;
    SpeedUpTime = SpeedUpDuration;
    if (!IsPlayEffect) {
        IsPlayEffect = true;
        Sound::Instance()->PlayEffect("truck_speedUp");
        StartRoutine(CoolDownEffect());
    }
    m_Skeleton->SetAnimation(0, "strat", true);
}

engine::Routine Truck::CoolDownEffect() {
    co_await engine::WaitSeconds(SpeedUpDuration);
    IsPlayEffect = false;
}

void Truck::OnPointerDown() {
    engine::Platform::Get().Log("点击加速");
    IsSpeedUp = true;
    SpeedUpTime = SpeedUpDuration;
}
