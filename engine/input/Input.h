#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class GameObject;
class ScrollRect;

// Routes touches to the scene. A touch goes to the topmost raycast target under it (drawn last wins:
// later in tree order, children after their parents); from there the nearest object upwards with an
// enabled button (its click, on release over the same object) or press handler (on touch-down) takes
// it. A touch that moves more than DragThreshold becomes a drag of the scroll view under it and clicks
// nothing. Points are world coordinates (see Camera).
class Input {
public:
    static Input& Get();

    void TouchDown(Vec2 worldPoint);
    void TouchMove(Vec2 worldPoint);
    void TouchUp(Vec2 worldPoint);
    // Wheel notches over the point: positive (away from the player) scrolls up.
    void Wheel(float deltaY, Vec2 worldPoint);
    // Forgets the touch in progress.
    void Cancel();

    // The topmost raycast target under the point, or nullptr.
    static GameObject* Raycast(Vec2 worldPoint);
    // The object that takes a touch landing on `hit`: it or its nearest ancestor with an enabled button
    // or press handler; nullptr when there is none.
    static GameObject* TouchTarget(GameObject& hit);
    // A touch down and up on this object without moving: press handlers on the way down, then the
    // button's click. Fails (with the reason) when nothing on the object or above it takes touches.
    static bool Tap(GameObject& object, std::string* error = nullptr);

    // Canvas units a touch may move before it counts as a drag.
    static constexpr float DragThreshold = 12.0f;

private:
    GameObject* PressedTarget() const;
    // Marks the button of the touched object pressed, or releases it.
    void ShowPressed(bool pressed) const;
    ScrollRect* DraggedScroll() const;

    GameObject* m_Pressed = nullptr;
    std::weak_ptr<const bool> m_PressedAlive;
    ScrollRect* m_Scroll = nullptr;
    std::weak_ptr<const bool> m_ScrollAlive;
    Vec2 m_DownPoint;
    Vec2 m_LastPoint;
    bool m_Down = false;
    bool m_Dragging = false;
};

} // namespace engine
