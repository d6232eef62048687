#include "ui/PopIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

void PopIn(engine::GameObject& object, float duration, float delay) {
    object.SetLocalScale(engine::Vec3::One());
    engine::ScaleTo(object, engine::Vec3::One(), duration)
        .From({0.0f, 0.0f, 0.0f})
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay);
}
