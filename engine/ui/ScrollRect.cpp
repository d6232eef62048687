#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Speeds below this (canvas units per second) stop a flung content.
constexpr float RestSpeed = 1.0f;
// How quickly a content past an end springs back: the share of the overshoot removed per second.
constexpr float SpringRate = 12.0f;
// Overshoots smaller than this snap onto the end.
constexpr float SnapDistance = 0.5f;

float Height(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->Size().y * std::fabs(object.LocalScale().y) : 0.0f;
}
} // namespace

float ScrollRect::MaxPosition() const {
    if (!m_Content)
        return m_TopPosition;
    return m_TopPosition + std::max(0.0f, Height(*m_Content) - Height(Object()));
}

float ScrollRect::Position() const {
    return m_Content ? m_Content->LocalPosition().y : m_TopPosition;
}

float ScrollRect::Clamp(float y) const {
    return std::clamp(y, m_TopPosition, MaxPosition());
}

void ScrollRect::SetPosition(float y) {
    if (!m_Content)
        return;
    Vec3 local = m_Content->LocalPosition();
    local.y = y;
    m_Content->SetLocalPosition(local);
}

void ScrollRect::BeginDrag() {
    m_Dragging = true;
    m_Velocity = 0.0f;
    m_DragDistance = 0.0f;
    m_AnimationDuration = 0.0f;
}

void ScrollRect::Drag(float deltaY) {
    if (!m_Dragging || !m_Content || !std::isfinite(deltaY))
        return;
    const float position = Position();
    const float target = position + deltaY;
    const float inside = Clamp(target);
    // Past an end the content follows the finger at reduced pace.
    const float moved = (inside - position) + (target - inside) * OverDragFactor;
    SetPosition(position + moved);
    m_DragDistance += moved;
}

void ScrollRect::EndDrag() {
    m_Dragging = false;
}

void ScrollRect::Scroll(float deltaY) {
    if (!m_Content || m_Dragging || !std::isfinite(deltaY) || deltaY == 0.0f)
        return;
    const float from = Animating() ? m_AnimationTo : Position();
    const float target = from - deltaY * WheelStep;
    const float inside = Clamp(target);
    const float stretch = std::clamp((target - inside) * OverDragFactor, -WheelStretch, WheelStretch);
    m_Velocity = 0.0f;
    Animate(inside + stretch, WheelGlide);
}

void ScrollRect::ScrollTo(float y, float duration) {
    if (!m_Content || !std::isfinite(y))
        return;
    m_Velocity = 0.0f;
    if (!(duration > 0.0f)) {
        m_AnimationDuration = 0.0f;
        SetPosition(Clamp(y));
        return;
    }
    Animate(Clamp(y), duration);
}

void ScrollRect::Animate(float y, float duration) {
    m_AnimationFrom = Position();
    m_AnimationTo = y;
    m_AnimationElapsed = 0.0f;
    m_AnimationDuration = duration;
}

void ScrollRect::Update(float deltaTime) {
    if (!m_Content || deltaTime <= 0.0f)
        return;
    if (m_Dragging) {
        // The fling speed follows the recent drag, smoothed over a few frames.
        const float speed = m_DragDistance / deltaTime;
        m_Velocity += (speed - m_Velocity) * std::min(1.0f, deltaTime * 10.0f);
        m_DragDistance = 0.0f;
        return;
    }
    if (Animating())
        StepAnimation(deltaTime);
    else
        StepFree(deltaTime);
}

void ScrollRect::StepAnimation(float deltaTime) {
    m_AnimationElapsed = std::min(m_AnimationElapsed + deltaTime, m_AnimationDuration);
    const float t = m_AnimationElapsed / m_AnimationDuration;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    SetPosition(m_AnimationFrom + (m_AnimationTo - m_AnimationFrom) * eased);
    if (m_AnimationElapsed >= m_AnimationDuration)
        m_AnimationDuration = 0.0f;
}

void ScrollRect::StepFree(float deltaTime) {
    float position = Position();
    const float inside = Clamp(position);
    if (position != inside) {
        // Past an end: the fling dies quickly and the content springs back.
        m_Velocity *= std::pow(DecelerationRate, deltaTime * 8.0f);
        position += m_Velocity * deltaTime;
        const float end = Clamp(position);
        const float overshoot = (position - end) * std::exp(-SpringRate * deltaTime);
        SetPosition(std::fabs(overshoot) < SnapDistance ? end : end + overshoot);
        if (std::fabs(overshoot) < SnapDistance)
            m_Velocity = 0.0f;
        return;
    }
    if (std::fabs(m_Velocity) < RestSpeed) {
        m_Velocity = 0.0f;
        return;
    }
    SetPosition(position + m_Velocity * deltaTime);
    m_Velocity *= std::pow(DecelerationRate, deltaTime);
}

} // namespace engine
