#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using engine::Camera;
using engine::Vec2;

namespace {

struct ScreenCase {
    int m_Width;
    int m_Height;
    Vec2 m_VisibleCanvas;
    Vec2 m_TopLeftWorld; // where the screen's top-left pixel lands
};

TEST(CameraTest, FitsTheCanvasAndShowsMoreOfItOnLongerSides) {
    const ScreenCase cases[] = {
        {1080, 1920, {1080, 1920}, {-5.4f, 9.6f}},  // the reference screen
        {540, 960, {1080, 1920}, {-5.4f, 9.6f}},    // same shape, half the pixels
        {1080, 2400, {1080, 2400}, {-5.4f, 12.0f}}, // a taller phone sees more canvas vertically
        {1440, 1920, {1440, 1920}, {-7.2f, 9.6f}},  // a wider screen sees more horizontally
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_Width) + "x" + std::to_string(c.m_Height));
        const Vec2 visible = Camera::VisibleCanvasSize(c.m_Width, c.m_Height);
        EXPECT_NEAR(visible.x, c.m_VisibleCanvas.x, 1e-3f);
        EXPECT_NEAR(visible.y, c.m_VisibleCanvas.y, 1e-3f);
        const Vec2 topLeft = Camera::ScreenToWorld({0, 0}, c.m_Width, c.m_Height);
        EXPECT_NEAR(topLeft.x, c.m_TopLeftWorld.x, 1e-4f);
        EXPECT_NEAR(topLeft.y, c.m_TopLeftWorld.y, 1e-4f);
        const Vec2 centre =
            Camera::ScreenToWorld({c.m_Width / 2.0f, c.m_Height / 2.0f}, c.m_Width, c.m_Height);
        EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
        EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    }
}

TEST(CameraTest, WorldToScreenUndoesScreenToWorld) {
    const Vec2 pixel{123.0f, 1700.0f};
    const Vec2 world = Camera::ScreenToWorld(pixel, 720, 1600);
    EXPECT_LT(world.y, 0.0f); // lower on the screen is lower in the world
    const Vec2 back = Camera::WorldToScreen(world, 720, 1600);
    EXPECT_NEAR(back.x, pixel.x, 1e-3f);
    EXPECT_NEAR(back.y, pixel.y, 1e-3f);
    EXPECT_NEAR(Camera::PixelsPerCanvasUnit(720, 1600), 720.0f / 1080.0f, 1e-6f);
}

TEST(CameraTest, AnEmptyScreenGivesFiniteNumbers) {
    const Vec2 world = Camera::ScreenToWorld({0, 0}, 0, 0);
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
    EXPECT_GT(Camera::PixelsPerCanvasUnit(0, -5), 0.0f);
}

} // namespace
