#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Something drawn in the user interface that may take touches.
class Graphic : public Component {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    // Whether a touch at this world point hits the graphic. By default: inside its rectangle.
    virtual bool IsRaycastHit(Vec2 worldPoint) const;

private:
    Color m_Color;
    bool m_RaycastTarget = false;
};

} // namespace engine
