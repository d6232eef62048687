#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

bool RectTransform::Contains(Vec2 worldPoint) const {
    const Vec3 centre = Object().Position();
    const Vec3 scale = Object().LossyScale();
    const float halfWidth = std::fabs(m_Size.x * scale.x) * 0.5f;
    const float halfHeight = std::fabs(m_Size.y * scale.y) * 0.5f;
    return std::fabs(worldPoint.x - centre.x) <= halfWidth &&
           std::fabs(worldPoint.y - centre.y) <= halfHeight;
}

} // namespace engine
