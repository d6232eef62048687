#include "services/Shake.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <numbers>

void Shake::Play() {
    if (!IsShaking())
        m_Rest = Object().LocalPosition();
    m_Left = Duration;
}

void Shake::Update(float deltaTime) {
    if (!IsShaking())
        return;
    m_Left -= deltaTime;
    if (!IsShaking()) {
        Rest();
        return;
    }
    const float elapsed = Duration - m_Left;
    const float swing = std::sin(2.0f * std::numbers::pi_v<float> * SwingsPerSecond * elapsed);
    engine::Vec3 position = m_Rest;
    position.x += Amplitude * swing * (m_Left / Duration);
    Object().SetLocalPosition(position);
}

void Shake::OnDisable() {
    if (IsShaking())
        Rest();
}

void Shake::Rest() {
    m_Left = 0.0f;
    Object().SetLocalPosition(m_Rest);
}
