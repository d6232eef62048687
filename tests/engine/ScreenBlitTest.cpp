/*
 * Checks that the engine's own blending gives the same pixels as SDL's. BlendRows is compared with
 * SDL_BlitSurface on pseudo-random pixels, and a DrawList that is handed a screen surface is
 * compared with the same list drawn by SDL's software renderer. In the second part two surfaces
 * start out in the same grey, the renderer's and the screen given to Submit, so a pixel that
 * changed in only one of them tells who made that copy. Colours are compared without their top
 * byte, which carries no colour in RGB888.
 */
#include "engine/render/ScreenBlit.h"

#include "engine/render/DrawList.h"

#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Make(int width, int height, std::uint32_t format, std::uint32_t fill) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    SDL_FillRect(surface.get(), nullptr, fill);
    return surface;
}

std::uint32_t& At(SDL_Surface& surface, int x, int y) {
    // The pitch counts bytes and may exceed the width, so it is divided by 4 to step in pixels;
    // this holds only for 32-bit formats.
    return static_cast<std::uint32_t*>(surface.pixels)[y * (surface.pitch / 4) + x];
}

TEST(ScreenBlit, BlendsToTheBitAsSdlsSoftwareRendererDoes) {
    // Every width around the four pixels done at once, see-through, opaque and blended pixels mixed.
    std::uint32_t seed = 7;
    // The seed is fixed, so a failure comes back on every run. The shift folds higher bits into
    // the low ones, which repeat quickly in such a generator and which next() % 4 below depends
    // on.
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed ^ (seed >> 13);
    };
    for (int width : {1, 3, 4, 5, 7, 8, 9, 33}) {
        constexpr int Rows = 3;
        Surface source = Make(width, Rows, SDL_PIXELFORMAT_ARGB8888, 0);
        Surface byHand = Make(width, Rows, SDL_PIXELFORMAT_RGB888, 0);
        for (int y = 0; y < Rows; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = next();
                const std::uint32_t kind = next() % 4;
                // Kind 0 has alpha 0 but keeps its colour bits, kind 1 is opaque, and kinds 2 and
                // 3 keep whatever alpha was drawn.
                At(*source, x, y) = kind == 0 ? pixel & 0xFFFFFFu : kind == 1 ? pixel | 0xFF000000u : pixel;
                At(*byHand, x, y) = next() & 0xFFFFFFu;
            }
        // SDL's destination is copied from byHand before BlendRows changes it, so both blends
        // start from the same background.
        Surface bySdl = Make(width, Rows, SDL_PIXELFORMAT_RGB888, 0);
        SDL_BlitSurface(byHand.get(), nullptr, bySdl.get(), nullptr);
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(source.get(), nullptr, bySdl.get(), nullptr);
        BlendRows(static_cast<const std::uint8_t*>(source->pixels), source->pitch,
                  static_cast<std::uint8_t*>(byHand->pixels), byHand->pitch, width, Rows);
        for (int y = 0; y < Rows; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(At(*byHand, x, y) & 0xFFFFFFu, At(*bySdl, x, y) & 0xFFFFFFu)
                    << "width " << width << ", pixel " << x << "," << y << " of source " << std::hex
                    << At(*source, x, y);
    }
}

class DirectCopyTest : public ::testing::Test {
protected:
    static constexpr int Width = 48;
    static constexpr int Height = 32;
    static constexpr std::uint32_t Grey = 0x404040;

    void SetUp() override {
        m_Drawn = Make(Width, Height, SDL_PIXELFORMAT_RGB888, Grey);
        // The renderer draws straight into m_Drawn's pixels, so the surface has to live until
        // TearDown has destroyed the renderer.
        m_Renderer = SDL_CreateSoftwareRenderer(m_Drawn.get());
        ASSERT_NE(m_Renderer, nullptr) << SDL_GetError();
        // SDL lets only streaming textures be locked for access to their pixels, so the static
        // blue one plays the picture that cannot be read.
        m_HalfRed = Texture(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 0x80FF0000u);
        m_Green = Texture(SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 0x00FF00u);
        m_Blue = Texture(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 0xFF0000FFu);
    }
    void TearDown() override {
        // Textures go before their renderer, because SDL_DestroyRenderer frees the ones still left
        // and they would then be destroyed twice.
        for (SDL_Texture* texture : {m_HalfRed, m_Green, m_Blue})
            SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(m_Renderer);
    }

    SDL_Texture* Texture(std::uint32_t format, int access, std::uint32_t pixel) {
        SDL_Texture* texture = SDL_CreateTexture(m_Renderer, format, access, 16, 16);
        const std::vector<std::uint32_t> pixels(16 * 16, pixel);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 16 * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

    // A blended and an opaque readable copy (the opaque one half clipped away), a tinted one and one of a
    // picture that cannot be read, on the grey the screens start with.
    void Draw(SDL_Surface* screen) {
        DrawList list;
        list.Begin(Width, Height);
        const SDL_Rect whole{0, 0, 16, 16};
        const SDL_Rect none{0, 0, 0, 0};
        list.Copy(m_HalfRed, whole, 0, 0, White, false, none);
        // The clip covers x 16 to 23 while the copy covers 16 to 31, so x = 18 shows green and x =
        // 28 stays grey.
        list.SetClip({16, 0, 8, Height});
        list.Copy(m_Green, whole, 16, 0, White, true, {16, 0, 16, 16});
        list.SetClip({0, 0, Width, Height});
        list.Copy(m_HalfRed, whole, 32, 0, {255, 0, 255, 255}, false, none);
        list.Copy(m_Blue, whole, 0, 16, White, false, none);
        list.Submit(m_Renderer, {0x40, 0x40, 0x40, 255}, screen);
        // SDL may hold draw commands back in a queue; without the flush m_Drawn could be read
        // before they have run.
        SDL_RenderFlush(m_Renderer);
    }

    static constexpr Color White{255, 255, 255, 255};
    Surface m_Drawn;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_HalfRed = nullptr;
    SDL_Texture* m_Green = nullptr;
    SDL_Texture* m_Blue = nullptr;
};

TEST_F(DirectCopyTest, ReadableUntintedCopiesGoStraightIntoTheScreenTheSameToTheBit) {
    Draw(nullptr);
    const std::uint32_t blended = At(*m_Drawn, 4, 4) & 0xFFFFFFu;
    EXPECT_NE(blended, Grey) << "the renderer drew the half red copy";

    // Given pixels of their own, the copies the list makes itself land there, and only those.
    Surface screen = Make(Width, Height, SDL_PIXELFORMAT_RGB888, Grey);
    // Back to grey, so that whatever differs from it afterwards was drawn by the second Draw.
    SDL_FillRect(m_Drawn.get(), nullptr, Grey);
    Draw(screen.get());
    EXPECT_EQ(At(*screen, 4, 4) & 0xFFFFFFu, blended) << "blended as the renderer blends";
    EXPECT_EQ(At(*screen, 18, 4) & 0xFFFFFFu, 0x00FF00u) << "the opaque copy, inside its clip";
    EXPECT_EQ(At(*screen, 28, 4) & 0xFFFFFFu, Grey) << "clipped away";
    EXPECT_EQ(At(*screen, 36, 4) & 0xFFFFFFu, Grey) << "a tinted copy is the renderer's";
    EXPECT_EQ(At(*screen, 4, 20) & 0xFFFFFFu, Grey) << "so is a copy of a picture that cannot be read";
    // The renderer's surface shows the other side of the split: nothing where the list copied by
    // itself, and the tinted and the static copies where the screen stayed grey.
    EXPECT_EQ(At(*m_Drawn, 4, 4) & 0xFFFFFFu, Grey);
    EXPECT_NE(At(*m_Drawn, 36, 4) & 0xFFFFFFu, Grey);
    EXPECT_EQ(At(*m_Drawn, 4, 20) & 0xFFFFFFu, 0x0000FFu);
}

} // namespace
} // namespace engine
