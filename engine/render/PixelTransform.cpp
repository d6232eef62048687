#include "engine/render/PixelTransform.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

struct Turn {
    float m_Cosine = 1.0f;
    float m_Sine = 0.0f;
};

Turn TurnOf(int degrees) {
    switch (degrees) {
    case 0:
        return {1.0f, 0.0f};
    case 90:
        return {0.0f, 1.0f};
    case 180:
        return {-1.0f, 0.0f};
    case 270:
        return {0.0f, -1.0f};
    default:
        break;
    }
    const double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

std::uint32_t PixelAt(const SDL_Surface& surface, int x, int y) {
    if (x < 0 || y < 0 || x >= surface.w || y >= surface.h)
        return 0;
    return static_cast<const std::uint32_t*>(surface.pixels)[y * (surface.pitch / 4) + x];
}

// A colour with its channels weighted by alpha, summed over samples.
struct Premultiplied {
    float m_A = 0.0f;
    float m_R = 0.0f;
    float m_G = 0.0f;
    float m_B = 0.0f;

    void Add(std::uint32_t pixel, float weight) {
        const float alpha = static_cast<float>(pixel >> 24) * weight;
        m_A += alpha;
        m_R += static_cast<float>((pixel >> 16) & 0xFF) * alpha;
        m_G += static_cast<float>((pixel >> 8) & 0xFF) * alpha;
        m_B += static_cast<float>(pixel & 0xFF) * alpha;
    }

    std::uint32_t Straight() const {
        if (m_A < 0.5f)
            return 0;
        const auto channel = [this](float sum) {
            return static_cast<std::uint32_t>(std::clamp(sum / m_A + 0.5f, 0.0f, 255.0f));
        };
        const auto alpha = static_cast<std::uint32_t>(std::min(m_A + 0.5f, 255.0f));
        return (alpha << 24) | (channel(m_R) << 16) | (channel(m_G) << 8) | channel(m_B);
    }
};

// Between the four pixels nearest to (x, y), the picture's edge pixels reaching to its border.
std::uint32_t Sample(const SDL_Surface& source, float x, float y) {
    x = std::clamp(x, 0.0f, static_cast<float>(source.w - 1));
    y = std::clamp(y, 0.0f, static_cast<float>(source.h - 1));
    const float left = std::floor(x);
    const float top = std::floor(y);
    const float right = x - left;
    const float down = y - top;
    const int column = static_cast<int>(left);
    const int row = static_cast<int>(top);
    Premultiplied sum;
    sum.Add(PixelAt(source, column, row), (1.0f - right) * (1.0f - down));
    sum.Add(PixelAt(source, column + 1, row), right * (1.0f - down));
    sum.Add(PixelAt(source, column, row + 1), (1.0f - right) * down);
    sum.Add(PixelAt(source, column + 1, row + 1), right * down);
    return sum.Straight();
}

} // namespace

int WholeDegrees(double degrees) {
    const long whole = std::lround(degrees);
    return static_cast<int>(((whole % 360) + 360) % 360);
}

PixelSize LookBounds(const PictureLook& look) {
    if (look.m_Degrees % 180 == 0)
        return {look.m_Width, look.m_Height};
    if (look.m_Degrees % 90 == 0)
        return {look.m_Height, look.m_Width};
    const Turn turn = TurnOf(look.m_Degrees);
    const float width = static_cast<float>(look.m_Width);
    const float height = static_cast<float>(look.m_Height);
    const float cosine = std::fabs(turn.m_Cosine);
    const float sine = std::fabs(turn.m_Sine);
    // A pixel of margin keeps the sampled edge inside the box.
    return {static_cast<int>(std::ceil(width * cosine + height * sine)) + 2,
            static_cast<int>(std::ceil(width * sine + height * cosine)) + 2};
}

SDL_Surface* TransformedCopy(const SDL_Surface& source, const PictureLook& look) {
    const PixelSize bounds = LookBounds(look);
    if (look.m_Width <= 0 || look.m_Height <= 0 || source.w <= 0 || source.h <= 0)
        return nullptr;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, bounds.m_Width, bounds.m_Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target)
        return nullptr;
    const Turn turn = TurnOf(look.m_Degrees);
    const float scaleX = static_cast<float>(source.w) / static_cast<float>(look.m_Width);
    const float scaleY = static_cast<float>(source.h) / static_cast<float>(look.m_Height);
    const float halfWidth = static_cast<float>(look.m_Width) * 0.5f;
    const float halfHeight = static_cast<float>(look.m_Height) * 0.5f;
    auto* row = static_cast<std::uint32_t*>(target->pixels);
    for (int y = 0; y < bounds.m_Height; ++y, row += target->pitch / 4) {
        const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(bounds.m_Height) * 0.5f;
        for (int x = 0; x < bounds.m_Width; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(bounds.m_Width) * 0.5f;
            // Undo the clockwise turn (Y down), then the mirroring.
            float u = dx * turn.m_Cosine + dy * turn.m_Sine;
            float v = dy * turn.m_Cosine - dx * turn.m_Sine;
            if (look.m_FlipX)
                u = -u;
            if (look.m_FlipY)
                v = -v;
            if (std::fabs(u) > halfWidth || std::fabs(v) > halfHeight) {
                row[x] = 0;
                continue;
            }
            row[x] = Sample(source, (u + halfWidth) * scaleX - 0.5f, (v + halfHeight) * scaleY - 0.5f);
        }
    }
    return target;
}

void BlendOver(SDL_Surface& target, const SDL_Surface& source, int left, int top) {
    for (int y = 0; y < source.h; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target.h)
            continue;
        const auto* from = static_cast<const std::uint32_t*>(source.pixels) + y * (source.pitch / 4);
        auto* to = static_cast<std::uint32_t*>(target.pixels) + ty * (target.pitch / 4);
        for (int x = 0; x < source.w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target.w)
                continue;
            const std::uint32_t s = from[x];
            const std::uint32_t sa = s >> 24;
            if (sa == 0)
                continue;
            std::uint32_t& d = to[tx];
            const std::uint32_t da = (d >> 24) * (255 - sa) / 255;
            const std::uint32_t outA = sa + da;
            const auto channel = [&](int shift) {
                const std::uint32_t sc = (s >> shift) & 0xFF;
                const std::uint32_t dc = (d >> shift) & 0xFF;
                return ((sc * sa + dc * da) / outA) << shift;
            };
            d = (outA << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

} // namespace engine
