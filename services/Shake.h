#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Shakes its object from side to side for a moment and leaves it where it stood: a control's "no".
// A shake asked for while one runs starts again from the same resting place.
class Shake : public engine::Component {
public:
    static constexpr float Duration = 0.36f;
    // Canvas units at the first swing; the swings die away to nothing.
    static constexpr float Amplitude = 18.0f;
    static constexpr float SwingsPerSecond = 14.0f;

    void Play();
    bool IsShaking() const { return m_Left > 0.0f; }
    void Update(float deltaTime) override;
    void OnDisable() override;

private:
    void Rest();

    engine::Vec3 m_Rest;
    float m_Left = 0.0f;
};
