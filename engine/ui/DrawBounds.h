#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A promise to the drawing: nothing this object and its descendants draw reaches outside this rectangle,
// centred on the object and in its own units. While the rectangle is off the screen (or outside the
// scroll view that holds it), the drawing passes over the whole subtree without walking it.
class DrawBounds : public Component {
public:
    explicit DrawBounds(Vec2 size) : m_Size(size) {}
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 size) { m_Size = size; }

private:
    Vec2 m_Size;
};

} // namespace engine
