#pragma once

#include "engine/core/Math.h"

namespace engine {

// Maps the portrait reference canvas (1080 x 1920 units) to the screen. World units are 100 canvas
// units; the world origin is the centre of the screen, Y up. The canvas keeps its aspect: it is scaled to
// fit, and a screen taller (or wider) than 9:16 shows more canvas in that direction. Screen pixels count
// from the top-left corner, Y down.
struct Camera {
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;
    static constexpr float CanvasUnitsPerWorldUnit = 100.0f;

    // Screen pixels per canvas unit for a screen of this size.
    static float PixelsPerCanvasUnit(int screenWidth, int screenHeight);
    // The canvas area the screen shows, in canvas units.
    static Vec2 VisibleCanvasSize(int screenWidth, int screenHeight);
    static Vec2 ScreenToWorld(Vec2 pixel, int screenWidth, int screenHeight);
    static Vec2 WorldToScreen(Vec2 world, int screenWidth, int screenHeight);
};

} // namespace engine
