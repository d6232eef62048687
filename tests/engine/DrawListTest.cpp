#include "engine/render/DrawList.h"

#include "engine/render/CoverageGrid.h"

#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(CoverageGrid, CountsOnlyWhollyCoveredCells) {
    struct Case {
        const char* m_Name;
        std::vector<SDL_Rect> m_Covers;
        SDL_Rect m_Asked;
        bool m_Covered;
    };
    for (const Case& c : std::vector<Case>{
             {"nothing covered", {}, {10, 10, 4, 4}, false},
             {"inside one cover", {{0, 0, 64, 64}}, {10, 10, 20, 20}, true},
             {"a cover short of whole cells", {{3, 3, 60, 60}}, {3, 3, 60, 60}, false},
             {"two covers side by side", {{0, 0, 32, 64}, {32, 0, 32, 64}}, {8, 8, 48, 40}, true},
             {"reaching past a cover", {{0, 0, 64, 64}}, {40, 40, 30, 10}, false},
             {"the screen's ragged edge", {{0, 0, 100, 50}}, {90, 40, 10, 10}, true},
             {"off the screen", {{0, 0, 100, 50}}, {95, 40, 10, 10}, false},
             {"an empty rectangle", {}, {10, 10, 0, 5}, true},
         }) {
        CoverageGrid grid;
        grid.Reset(100, 50);
        for (const SDL_Rect& cover : c.m_Covers)
            grid.Cover(cover);
        EXPECT_EQ(grid.Covers(c.m_Asked), c.m_Covered) << c.m_Name;
    }
}

TEST(CoverageGrid, TellsThePartsNotWhollyCovered) {
    struct Case {
        const char* m_Name;
        std::vector<SDL_Rect> m_Covers;
        SDL_Rect m_Asked;
        std::size_t m_Most;
        std::vector<SDL_Rect> m_Parts;
    };
    for (const Case& c : std::vector<Case>{
             {"nothing covered", {}, {3, 5, 20, 10}, 4, {{3, 5, 20, 10}}},
             {"all covered", {{0, 0, 100, 50}}, {3, 5, 20, 10}, 4, {}},
             {"a band across the middle",
              {{0, 16, 100, 16}},
              {0, 0, 100, 50},
              4,
              {{0, 0, 100, 16}, {0, 32, 100, 18}}},
             {"a cover short of whole cells keeps its ragged cells",
              {{0, 0, 100, 20}},
              {0, 0, 100, 50},
              4,
              {{0, 16, 100, 34}}},
             {"a window in the cover",
              {{0, 0, 100, 16}, {0, 16, 40, 16}, {56, 16, 44, 16}, {0, 32, 100, 18}},
              {0, 0, 100, 50},
              4,
              {{40, 16, 16, 16}}},
             {"too many parts: one around them",
              {{8, 0, 8, 50}, {24, 0, 8, 50}, {40, 0, 8, 50}},
              {0, 0, 56, 50},
              2,
              {{0, 0, 56, 50}}},
             {"cut to the rectangle asked",
              {{0, 16, 100, 16}},
              {5, 10, 20, 30},
              4,
              {{5, 10, 20, 6}, {5, 32, 20, 8}}},
         }) {
        CoverageGrid grid;
        grid.Reset(100, 50);
        for (const SDL_Rect& cover : c.m_Covers)
            grid.Cover(cover);
        const std::vector<SDL_Rect> parts = grid.Uncovered(c.m_Asked, c.m_Most);
        ASSERT_EQ(parts.size(), c.m_Parts.size()) << c.m_Name;
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_TRUE(SDL_RectEquals(&parts[i], &c.m_Parts[i]))
                << c.m_Name << ": part " << i << " is " << parts[i].x << "," << parts[i].y << " "
                << parts[i].w << "x" << parts[i].h;
    }
}

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Screen = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_RGB888);
        m_Renderer = SDL_CreateSoftwareRenderer(m_Screen);
        ASSERT_NE(m_Renderer, nullptr) << SDL_GetError();
        m_Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
        std::vector<std::uint32_t> red(32 * 32, 0xFFFF0000);
        SDL_UpdateTexture(m_Texture, nullptr, red.data(), 32 * 4);
    }
    void TearDown() override {
        SDL_DestroyTexture(m_Texture);
        SDL_DestroyRenderer(m_Renderer);
        SDL_FreeSurface(m_Screen);
    }
    std::uint32_t At(int x, int y) const {
        return static_cast<const std::uint32_t*>(m_Screen->pixels)[y * (m_Screen->pitch / 4) + x] & 0xFFFFFF;
    }

    // Large enough for a fill to be drawn in parts.
    static constexpr int Side = 256;
    SDL_Surface* m_Screen = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
};

TEST_F(DrawListTest, LeavesOutWhatOpaqueCopiesAfterItHideAndNothingElse) {
    constexpr Color Solid{255, 255, 255, 255};
    constexpr Color Faded{255, 255, 255, 128};
    const SDL_Rect whole{0, 0, 32, 32};
    const SDL_Rect none{0, 0, 0, 0};
    struct Case {
        const char* m_Name;
        Color m_TopTint;
        SDL_Rect m_TopHides;
        int m_BelowX;
        std::size_t m_Hidden;
    };
    for (const Case& c : std::vector<Case>{
             {"under an opaque copy", Solid, {16, 16, 32, 32}, 20, 1},
             {"half under it", Solid, {16, 16, 32, 32}, 44, 0},
             {"under a faded copy", Faded, {16, 16, 32, 32}, 20, 0},
             {"under a copy that hides nothing", Solid, none, 20, 0},
         }) {
        DrawList list;
        list.Begin(64, 64);
        list.Fill({0, 0, 64, 64}, {0, 0, 255, 255});
        list.Copy(m_Texture, {0, 0, 8, 8}, c.m_BelowX, 20, Solid, true, none);
        list.Copy(m_Texture, whole, 16, 16, c.m_TopTint, c.m_TopTint.a == 255, c.m_TopHides);
        list.Submit(m_Renderer, {0, 0, 0, 255});
        EXPECT_EQ(list.HiddenCount(), c.m_Hidden) << c.m_Name;
        EXPECT_FALSE(list.Cleared()) << c.m_Name << ": the fill covers the screen";
        EXPECT_EQ(At(2, 2), 0x0000FFu) << c.m_Name;
        EXPECT_EQ(At(50, 24), c.m_BelowX == 44 ? 0xFF0000u : 0x0000FFu)
            << c.m_Name << ": what peeks out shows";
    }
}

TEST_F(DrawListTest, ClearsOnlyWhereTheScreenShowsThrough) {
    DrawList list;
    list.Begin(64, 64);
    list.SetClip({0, 0, 64, 32});
    list.Fill({0, 0, 64, 64}, {0, 0, 255, 255});
    list.Submit(m_Renderer, {9, 9, 9, 255});
    EXPECT_TRUE(list.Cleared());
    EXPECT_EQ(At(5, 5), 0x0000FFu);
    EXPECT_EQ(At(5, 40), 0x090909u) << "clipped away: the background";
}

TEST_F(DrawListTest, APartlyHiddenFillIsDrawnOnlyWhereItShowsAndTheScreenIsTheSame) {
    // A blue fill over the screen under a red copy of 32 x 32 that paints itself opaque (or, to compare,
    // blended, hiding nothing), and a faded copy at the bottom left that hides nothing.
    const auto draw = [&](DrawList& list, bool coverOpaque) {
        list.Begin(Side, Side);
        list.Fill({0, 0, Side, Side}, {0, 0, 255, 255});
        list.Copy(m_Texture, {0, 0, 32, 32}, 16, 0, {255, 255, 255, 255}, coverOpaque,
                  coverOpaque ? SDL_Rect{16, 0, 32, 32} : SDL_Rect{0, 0, 0, 0});
        list.Copy(m_Texture, {0, 0, 16, 16}, 0, Side - 16, {255, 255, 255, 128}, false, {0, 0, 0, 0});
        list.Submit(m_Renderer, {0, 0, 0, 255});
    };
    const auto screen = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    };
    constexpr std::size_t Screen = Side * Side;
    DrawList parted;
    draw(parted, true);
    EXPECT_EQ(parted.DrawnPixels(), Screen - 32 * 32 + 32 * 32 + 16 * 16)
        << "the fill is drawn around the opaque copy, not under it";
    EXPECT_EQ(At(20, 10), 0xFF0000u);
    EXPECT_EQ(At(60, 10), 0x0000FFu);
    const std::vector<std::uint32_t> shown = screen();

    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);
    DrawList unparted;
    draw(unparted, false);
    EXPECT_EQ(unparted.DrawnPixels(), Screen + 32 * 32 + 16 * 16);
    EXPECT_EQ(screen(), shown) << "drawing only what shows leaves the same screen";
}

} // namespace
} // namespace engine
