#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

namespace {
// A screen with no pixels in one direction is treated as one pixel wide there.
float Pixels(int size) {
    return static_cast<float>(std::max(size, 1));
}
} // namespace

float Camera::PixelsPerCanvasUnit(int screenWidth, int screenHeight) {
    return std::min(Pixels(screenWidth) / ReferenceWidth, Pixels(screenHeight) / ReferenceHeight);
}

Vec2 Camera::VisibleCanvasSize(int screenWidth, int screenHeight) {
    const float scale = PixelsPerCanvasUnit(screenWidth, screenHeight);
    return {Pixels(screenWidth) / scale, Pixels(screenHeight) / scale};
}

Vec2 Camera::ScreenToWorld(Vec2 pixel, int screenWidth, int screenHeight) {
    const float unitPixels = PixelsPerCanvasUnit(screenWidth, screenHeight) * CanvasUnitsPerWorldUnit;
    return {(pixel.x - Pixels(screenWidth) * 0.5f) / unitPixels,
            (Pixels(screenHeight) * 0.5f - pixel.y) / unitPixels};
}

Vec2 Camera::WorldToScreen(Vec2 world, int screenWidth, int screenHeight) {
    const float unitPixels = PixelsPerCanvasUnit(screenWidth, screenHeight) * CanvasUnitsPerWorldUnit;
    return {Pixels(screenWidth) * 0.5f + world.x * unitPixels,
            Pixels(screenHeight) * 0.5f - world.y * unitPixels};
}

} // namespace engine
