#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The size of a user-interface element in canvas units, centred on its object's position.
class RectTransform : public Component {
public:
    explicit RectTransform(Vec2 size = {100.0f, 100.0f}) : m_Size(size) {}
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }
    void SetWidth(float width) { m_Size.x = width; }
    void SetHeight(float height) { m_Size.y = height; }
    // Whether a world point lies inside the rectangle (scaled by the object's world scale).
    bool Contains(Vec2 worldPoint) const;

private:
    Vec2 m_Size;
};

} // namespace engine
