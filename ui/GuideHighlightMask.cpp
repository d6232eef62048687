#include "ui/GuideHighlightMask.h"

#include "engine/ui/RectTransform.h"

bool GuideHighlightMask::IsRaycastHit(engine::Vec2 worldPoint) const {
    if (Arrow != nullptr && Arrow->Contains(worldPoint))
        return false;
    return engine::Image::IsRaycastHit(worldPoint);
}
