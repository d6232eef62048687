#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN fails every comparison and lands on 0.
    m_FillAmount = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

} // namespace engine
