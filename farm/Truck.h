#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "farm/Car.h"
#include "farm/Signal.h"

namespace engine {
class SkeletonAnimation;
}

// The wool truck: loaded at its start, it drives right, sells its load at the selling point, drives on
// to the end of the road and starts again. A press or the warehouse's speed-up button makes it race.
class Truck : public Car, public engine::IPointerDownHandler {
public:
    static constexpr float Destination = 1100.0f;
    static constexpr float LoadingPoint = 600.0f;
    static constexpr float SpeedUpDuration = 2.0f;

    Signal<Truck&> Reached;
    Signal<Truck&> Loading;

    bool IsSpeedUp = false;
    float SpeedUpTime = 0.0f;
    bool IsPlayEffect = false;

    void Awake() override;
    void Update(float deltaTime) override;
    void OnPointerDown() override;

    void Init();
    void SetWoolNum(double num) { m_CurrVolume += num; }
    void SpeedUp();

    engine::SkeletonAnimation* Skeleton() const { return m_Skeleton; }

private:
    void Restore();
    engine::Routine CoolDownEffect();

    engine::SkeletonAnimation* m_Skeleton = nullptr;
};
