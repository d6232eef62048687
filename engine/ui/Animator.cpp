#include "engine/ui/Animator.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float PulseAmplitude = 0.06f;
constexpr float PulsesPerSecond = 1.5f;
} // namespace

bool Animator::GetBool(const std::string& name) const {
    auto found = m_Bools.find(name);
    return found != m_Bools.end() && found->second;
}

float Animator::PulseScale() const {
    if (m_PulseParameter.empty() || !GetBool(m_PulseParameter))
        return 1.0f;
    const float phase = std::fmod(m_Time * PulsesPerSecond, 1.0f);
    return 1.0f + PulseAmplitude * std::sin(phase * 2.0f * std::numbers::pi_v<float>);
}

} // namespace engine
