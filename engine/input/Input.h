#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

class GameObject;
class ScrollRect;

// Routes touches to the scene. A touch goes to the topmost raycast target under it (drawn last wins);
// from there the nearest object upwards with a button (its click, on release) or a press handler
// (on touch-down) takes it. A touch that moves more than a few units becomes a drag of the scroll
// view under it and clicks nothing. Points are world coordinates (see Camera).
class Input {
public:
    static Input& Get();

    void TouchDown(Vec2 worldPoint);
    void TouchMove(Vec2 worldPoint);
    void TouchUp(Vec2 worldPoint);
    void Wheel(float deltaY, Vec2 worldPoint);

    // The topmost raycast target under the point, or nullptr.
    static GameObject* Raycast(Vec2 worldPoint);
    // A touch down and up on this object without moving: press handlers on the way down, then the
    // button's click. Fails (with the reason) when nothing on the object or above it takes touches.
    static bool Tap(GameObject& object, std::string* error = nullptr);

    // Canvas units a touch may move before it counts as a drag.
    static constexpr float DragThreshold = 12.0f;

private:
    GameObject* m_Pressed = nullptr;
    ScrollRect* m_Scroll = nullptr;
    Vec2 m_DownPoint;
    Vec2 m_LastPoint;
    bool m_Dragging = false;
};

} // namespace engine
