#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Graphic::IsRaycastHit(Vec2 worldPoint) const {
    const auto* rect = Object().GetComponent<RectTransform>();
    return rect != nullptr && rect->Contains(worldPoint);
}

} // namespace engine
