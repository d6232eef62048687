#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>

namespace engine {

namespace {

// The one copy of an animation name, kept for the program's life (a game names a handful).
const std::string& Kept(std::string_view name) {
    static std::mutex guard;
    static std::set<std::string, std::less<>> names;
    const std::lock_guard<std::mutex> lock(guard);
    auto found = names.find(name);
    if (found == names.end())
        found = names.emplace(name).first;
    return *found;
}

} // namespace

SkeletonClip::SkeletonClip() : m_Name(&Kept({})), m_Duration(SkeletonAnimation::DefaultDuration) {}

SkeletonAnimation::SkeletonAnimation() : m_Animation(&Kept({})) {}

void SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    if (track != 0)
        throw std::out_of_range("skeleton animation has only track 0, not track " + std::to_string(track));
    // A machine plays the same animation at every fleece: its length is the one already measured.
    Switch(Kept(name));
    Restart(loop);
}

SkeletonClip SkeletonAnimation::Clip(std::string_view name) const {
    const std::string& kept = Kept(name);
    return {kept, m_Rig, m_Rig ? m_Rig->Duration(kept) : DefaultDuration};
}

void SkeletonAnimation::Play(const SkeletonClip& clip, bool loop) {
    if (clip.m_Rig == m_Rig) {
        m_Animation = clip.m_Name;
        m_Duration = clip.m_Duration;
    } else {
        Switch(*clip.m_Name);
    }
    Restart(loop);
}

void SkeletonAnimation::Switch(const std::string& kept) {
    if (m_Animation == &kept)
        return;
    m_Animation = &kept;
    Remeasure();
}

void SkeletonAnimation::Restart(bool loop) {
    m_Loop = loop;
    m_AnimationTime = 0.0f;
    ++m_PlayCount;
}

void SkeletonAnimation::SetRig(std::shared_ptr<const SkeletonRig> rig) {
    m_Rig = std::move(rig);
    Remeasure();
}

void SkeletonAnimation::Remeasure() {
    m_Duration = m_Rig ? m_Rig->Duration(*m_Animation) : DefaultDuration;
}

float SkeletonAnimation::Progress() const {
    const float duration = Duration();
    if (!(duration > 0.0f))
        return 1.0f;
    return std::clamp(m_AnimationTime / duration, 0.0f, 1.0f);
}

bool SkeletonAnimation::IsComplete() const {
    return !m_Loop && !m_Animation->empty() && m_AnimationTime >= Duration();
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
