#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// A vertical scroll view: dragging moves its content's local Y, with inertia and elastic ends.
// A larger content Y shows content further down. The viewport is this object's rectangle.
class ScrollRect : public Component {
public:
    void SetContent(GameObject* content) { m_Content = content; }
    GameObject* Content() const { return m_Content; }
    // The content's local Y at which its top edge meets the viewport's top edge.
    void SetTopPosition(float y) { m_TopPosition = y; }
    float TopPosition() const { return m_TopPosition; }
    // Scroll range: from the top position to where the content's bottom meets the viewport's bottom.
    float MaxPosition() const;

    void BeginDrag();
    void Drag(float deltaY); // canvas units; positive moves the content up
    void EndDrag();
    void Scroll(float deltaY); // mouse wheel
    bool Dragging() const { return m_Dragging; }
    float Velocity() const { return m_Velocity; }

    void Update(float deltaTime) override;

private:
    GameObject* m_Content = nullptr;
    float m_TopPosition = 0.0f;
    float m_Velocity = 0.0f;
    float m_DragDistance = 0.0f;
    bool m_Dragging = false;
};

} // namespace engine
