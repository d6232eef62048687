#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A vertical scroll view: dragging moves its content's local Y, with inertia and elastic ends.
// A larger content Y shows content further down. The viewport is this object's rectangle; the content's
// height is its own rectangle's height.
class ScrollRect : public Component {
public:
    // How fast a flung content slows down: the share of its speed left after one second.
    static constexpr float DecelerationRate = 0.135f;
    // How far a drag past an end moves the content, per unit dragged.
    static constexpr float OverDragFactor = 0.5f;
    // Canvas units one wheel notch scrolls, and the seconds its glide lasts.
    static constexpr float WheelStep = 120.0f;
    static constexpr float WheelGlide = 0.2f;
    // The farthest the wheel stretches the content past an end.
    static constexpr float WheelStretch = 60.0f;

    void SetContent(GameObject* content) { m_Content = content; }
    GameObject* Content() const { return m_Content; }
    // The content's local Y at which its top edge meets the viewport's top edge.
    void SetTopPosition(float y) { m_TopPosition = y; }
    float TopPosition() const { return m_TopPosition; }
    // Scroll range: from the top position to where the content's bottom meets the viewport's bottom.
    float MaxPosition() const;
    // The content's local Y (the top position when there is no content).
    float Position() const;

    void BeginDrag();
    void Drag(float deltaY); // canvas units; positive moves the content up
    void EndDrag();
    // Mouse wheel notches: positive (away from the player) shows content further up. The content glides
    // there; notches in quick succession add up, and past an end it stretches a little and springs back.
    // Ignored while a finger drags.
    void Scroll(float deltaY);
    // Animates the content to local Y `y` (kept inside the scroll range) over `duration` seconds, easing
    // out.
    void ScrollTo(float y, float duration);
    bool Dragging() const { return m_Dragging; }
    bool Animating() const { return m_AnimationDuration > 0.0f; }
    float Velocity() const { return m_Velocity; }

    void Update(float deltaTime) override;

private:
    float Clamp(float y) const;
    void SetPosition(float y);
    void Animate(float y, float duration);
    void StepAnimation(float deltaTime);
    void StepFree(float deltaTime);

    GameObject* m_Content = nullptr;
    float m_TopPosition = 0.0f;
    float m_Velocity = 0.0f;
    float m_DragDistance = 0.0f; // moved by drags since the last frame
    bool m_Dragging = false;
    float m_AnimationFrom = 0.0f;
    float m_AnimationTo = 0.0f;
    float m_AnimationElapsed = 0.0f;
    float m_AnimationDuration = 0.0f;
};

} // namespace engine
