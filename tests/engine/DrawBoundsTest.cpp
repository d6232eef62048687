#include "engine/ui/DrawBounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr int Width = 270;
constexpr int Height = 480;
constexpr Color Red{255, 0, 0, 255};
constexpr Color Blue{0, 0, 255, 255};

// A canvas of 1080 x 1920 units filling a 270 x 480 screen (a quarter pixel a unit) drawn by the real
// renderer into a surface.
class DrawBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        m_Screen = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
        m_Sdl = SDL_CreateSoftwareRenderer(m_Screen);
        ASSERT_NE(m_Sdl, nullptr) << SDL_GetError();
        m_Fonts = std::make_unique<FontLibrary>();
        m_Renderer = std::make_unique<Renderer>(m_Sdl, *m_Fonts);
        m_Canvas = &World::Get().CreateRoot("Canvas");
        m_Canvas->SetLocalScale({0.01f, 0.01f, 1.0f});
        m_Canvas->AddComponent<RectTransform>(Vec2{1080.0f, 1920.0f});
    }
    void TearDown() override {
        World::Reset();
        m_Renderer.reset();
        m_Fonts.reset();
        if (m_Sdl)
            SDL_DestroyRenderer(m_Sdl);
        SDL_FreeSurface(m_Screen);
        TTF_Quit();
    }

    // A bounded band of `size` canvas units at canvas height `y`, holding a filled rectangle of its size.
    GameObject& Band(const char* name, float y, Vec2 size, Color color) {
        GameObject& band = m_Canvas->CreateChild(name);
        band.SetLocalPosition({0.0f, y, 0.0f});
        band.AddComponent<DrawBounds>(size);
        GameObject& fill = band.CreateChild("Fill");
        fill.AddComponent<RectTransform>(size);
        fill.AddComponent<Image>().SetColor(color);
        return band;
    }

    Color At(int x, int y) const {
        const std::uint32_t pixel =
            static_cast<const std::uint32_t*>(m_Screen->pixels)[y * (m_Screen->pitch / 4) + x];
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel), 255};
    }

    SDL_Surface* m_Screen = nullptr;
    SDL_Renderer* m_Sdl = nullptr;
    std::unique_ptr<FontLibrary> m_Fonts;
    std::unique_ptr<Renderer> m_Renderer;
    GameObject* m_Canvas = nullptr;
};

TEST_F(DrawBoundsTest, ABandOffTheScreenIsNotWalkedAndOneThatReachesItIsDrawn) {
    struct Case {
        const char* m_Name;
        float m_Y;
        bool m_Drawn;
        int m_SeenAtY; // a screen row inside the band when it is drawn
    };
    // The screen spans canvas heights -960 to 960; the band is 400 high.
    for (const Case& c : std::vector<Case>{{"in the middle", 0.0f, true, 240},
                                           {"its lower edge just on the screen", 1150.0f, true, 1},
                                           {"just above the screen", 1170.0f, false, 0},
                                           {"far below", -5000.0f, false, 0},
                                           {"its upper edge just on the screen", -1150.0f, true, 478}}) {
        GameObject& band = Band("Band", c.m_Y, {1080.0f, 400.0f}, Red);
        m_Renderer->DrawFrame(Width, Height);
        // Walked: the canvas, and the band with its fill when they are drawn (the bands of the cases
        // before are switched off).
        EXPECT_EQ(m_Renderer->WalkedCount(), c.m_Drawn ? 3u : 1u) << c.m_Name;
        EXPECT_EQ(m_Renderer->LastDrawing().DrawnCount(), c.m_Drawn ? 1u : 0u) << c.m_Name;
        if (c.m_Drawn)
            EXPECT_EQ(At(135, c.m_SeenAtY), Red) << c.m_Name;
        else
            EXPECT_EQ(At(135, 240), Renderer::LetterboxColor) << c.m_Name << ": the screen is only cleared";
        band.SetActive(false);
    }
}

} // namespace
} // namespace engine
