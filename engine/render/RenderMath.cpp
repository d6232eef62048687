#include "engine/render/RenderMath.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
constexpr float DisplayShare = 0.85f;
constexpr float PortraitAspect = 9.0f / 16.0f;
} // namespace

bool ScreenRect::Overlaps(const ScreenRect& other) const {
    return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
}

DrawScale DrawScale::Around(Vec2 pivot, float factor) const {
    const Vec2 screenPivot = Apply(pivot);
    return {m_Factor * factor, screenPivot + (m_Offset - screenPivot) * factor, m_Shade};
}

Color DrawScale::Shaded(Color color) const {
    const auto shade = [this](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(channel) * m_Shade));
    };
    return {shade(color.r), shade(color.g), shade(color.b), color.a};
}

int SizeBucket(float pixels, int stepsPerOctave) {
    if (!(pixels > 1.0f))
        return 1;
    const int whole = static_cast<int>(std::ceil(pixels));
    const int octave = static_cast<int>(std::bit_floor(static_cast<unsigned>(whole)));
    const int step = std::max(1, octave / std::max(stepsPerOctave, 1));
    return (whole + step - 1) / step * step;
}

FilledQuad ApplyFill(const ScreenRect& source, const ScreenRect& destination, FillMethod method,
                     float amount) {
    FilledQuad quad{source, destination};
    const float share = std::clamp(amount, 0.0f, 1.0f);
    if (method == FillMethod::Horizontal) {
        quad.m_Source.w *= share;
        quad.m_Destination.w *= share;
    } else if (method == FillMethod::Vertical) {
        quad.m_Source.y += source.h * (1.0f - share);
        quad.m_Source.h *= share;
        quad.m_Destination.y += destination.h * (1.0f - share);
        quad.m_Destination.h *= share;
    }
    return quad;
}

WindowSize DefaultWindowSize(int usableWidth, int usableHeight) {
    float height = static_cast<float>(usableHeight) * DisplayShare;
    if (height * PortraitAspect > static_cast<float>(usableWidth) * DisplayShare)
        height = static_cast<float>(usableWidth) * DisplayShare / PortraitAspect;
    const int rounded = std::max(16, static_cast<int>(height));
    return {static_cast<int>(static_cast<float>(rounded) * PortraitAspect), rounded};
}

} // namespace engine
