#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

void SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    if (track != 0)
        throw std::out_of_range("skeleton animation has only track 0, not track " + std::to_string(track));
    // A machine plays the same animation at every fleece: its length is the one already measured.
    if (m_Animation != name) {
        m_Animation = name;
        Remeasure();
    }
    m_Loop = loop;
    m_AnimationTime = 0.0f;
    ++m_PlayCount;
}

void SkeletonAnimation::SetRig(std::shared_ptr<const SkeletonRig> rig) {
    m_Rig = std::move(rig);
    Remeasure();
}

void SkeletonAnimation::Remeasure() {
    m_Duration = m_Rig ? m_Rig->Duration(m_Animation) : DefaultDuration;
}

float SkeletonAnimation::Progress() const {
    const float duration = Duration();
    if (!(duration > 0.0f))
        return 1.0f;
    return std::clamp(m_AnimationTime / duration, 0.0f, 1.0f);
}

bool SkeletonAnimation::IsComplete() const {
    return !m_Loop && !m_Animation.empty() && m_AnimationTime >= Duration();
}

void SkeletonAnimation::Update(float deltaTime) {
    const float duration = Duration();
    m_AnimationTime = std::max(0.0f, m_AnimationTime + deltaTime * m_TimeScale);
    if (!m_Loop)
        m_AnimationTime = std::min(m_AnimationTime, duration);
    else if (duration > 0.0f && m_AnimationTime >= duration)
        m_AnimationTime = std::fmod(m_AnimationTime, duration); // keeps precision over long runs
}

} // namespace engine
