#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN fails every comparison and lands on 0.
    m_FillAmount = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

Tween& FillTo(Image& image, float fillAmount, float duration) {
    Image* target = &image;
    return AddTween(
        image.Object(), duration,
        [target] {
            return Vec3{target->FillAmount(), 0.0f, 0.0f};
        },
        [target](Vec3 value) { target->SetFillAmount(value.x); }, {fillAmount, 0.0f, 0.0f}, false);
}

} // namespace engine
