#pragma once

#include "engine/ui/Image.h"

namespace engine {
class RectTransform;
}

// A screen-covering veil of the first-play guide: it takes every touch except those over its hole,
// `Arrow`, which reach the control underneath. The hole is tested on every touch, so it follows
// `Arrow` wherever it moves.
class GuideHighlightMask : public engine::Image {
public:
    engine::RectTransform* Arrow = nullptr;

    bool IsRaycastHit(engine::Vec2 worldPoint) const override;
};
