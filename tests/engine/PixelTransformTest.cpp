#include "engine/render/PixelTransform.h"

#include "engine/render/PictureCover.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Blue = 0xFF0000FF;

Surface Blank(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(surface.get(), nullptr, 0);
    return surface;
}

std::uint32_t& At(SDL_Surface& surface, int x, int y) {
    return static_cast<std::uint32_t*>(surface.pixels)[y * (surface.pitch / 4) + x];
}

// Where the only red pixel of a picture is.
std::pair<int, int> RedAt(SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            if (At(surface, x, y) == Red)
                return {x, y};
    return {-1, -1};
}

TEST(WholeDegrees, WrapsToZeroToThreeHundredFiftyNine) {
    struct Case {
        double m_Degrees;
        int m_Whole;
    };
    for (const Case& c : std::vector<Case>{{0.0, 0},
                                           {0.4, 0},
                                           {-0.4, 0},
                                           {-90.0, 270},
                                           {359.6, 0},
                                           {725.0, 5},
                                           {-725.0, 355},
                                           {179.5, 180}})
        EXPECT_EQ(WholeDegrees(c.m_Degrees), c.m_Whole) << c.m_Degrees;
}

TEST(LookBounds, HoldsTheTurnedPicture) {
    struct Case {
        PictureLook m_Look;
        PixelSize m_Bounds;
    };
    for (const Case& c : std::vector<Case>{{{40, 20}, {40, 20}},
                                           {{40, 20, true, true}, {40, 20}},
                                           {{40, 20, false, false, 90}, {20, 40}},
                                           {{40, 20, false, false, 180}, {40, 20}},
                                           {{40, 20, false, false, 270}, {20, 40}},
                                           {{40, 20, false, false, 45}, {45, 45}},
                                           {{10, 10, false, false, 1}, {13, 13}}})
        EXPECT_EQ(LookBounds(c.m_Look), c.m_Bounds) << c.m_Look.m_Degrees;
}

TEST(TransformedCopy, MirrorsAndTurnsClockwiseAfterMirroring) {
    // A 4 x 2 picture, red in its top-left pixel.
    Surface source = Blank(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            At(*source, x, y) = Blue;
    At(*source, 0, 0) = Red;
    struct Case {
        const char* m_Name;
        PictureLook m_Look;
        std::pair<int, int> m_Red;
    };
    for (const Case& c :
         std::vector<Case>{{"plain", {4, 2}, {0, 0}},
                           {"mirrored across", {4, 2, true}, {3, 0}},
                           {"mirrored upside down", {4, 2, false, true}, {0, 1}},
                           {"half a turn", {4, 2, false, false, 180}, {3, 1}},
                           {"a quarter turn clockwise", {4, 2, false, false, 90}, {1, 0}},
                           {"three quarters", {4, 2, false, false, 270}, {0, 3}},
                           {"mirrored, then a quarter turn", {4, 2, true, false, 90}, {1, 3}}}) {
        Surface turned(TransformedCopy(*source, c.m_Look));
        ASSERT_TRUE(turned) << c.m_Name;
        const PixelSize bounds = LookBounds(c.m_Look);
        EXPECT_EQ(turned->w, bounds.m_Width) << c.m_Name;
        EXPECT_EQ(turned->h, bounds.m_Height) << c.m_Name;
        EXPECT_EQ(RedAt(*turned), c.m_Red) << c.m_Name;
    }
}

TEST(TransformedCopy, ScalesWithoutDarkeningSeeThroughEdges) {
    // Opaque red beside fully transparent black: scaled up, the edge fades out but stays red.
    Surface source = Blank(2, 1);
    At(*source, 0, 0) = Red;
    Surface scaled(TransformedCopy(*source, {8, 4}));
    ASSERT_TRUE(scaled);
    EXPECT_EQ(At(*scaled, 0, 0), Red);
    bool sawFading = false;
    for (int x = 0; x < 8; ++x) {
        const std::uint32_t pixel = At(*scaled, x, 2);
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 0)
            continue;
        EXPECT_EQ(pixel & 0xFFFFFF, Red & 0xFFFFFF) << "column " << x;
        sawFading |= alpha < 255;
    }
    EXPECT_TRUE(sawFading);
    EXPECT_EQ(At(*scaled, 7, 2) >> 24, 0u) << "the far side stays transparent";
}

// Every pixel that shows lies in exactly one piece; opaque pieces hold only opaque pixels.
void ExpectCoveredOnce(SDL_Surface& picture, const std::vector<CoverPiece>& pieces, const std::string& name) {
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x) {
            int holders = 0;
            for (const CoverPiece& piece : pieces) {
                if (x < piece.m_X || y < piece.m_Y || x >= piece.m_X + piece.m_Width ||
                    y >= piece.m_Y + piece.m_Height)
                    continue;
                ++holders;
                if (piece.m_Opaque) {
                    ASSERT_EQ(At(picture, x, y) >> 24, 0xFFu) << name << " at " << x << "," << y;
                }
            }
            ASSERT_LE(holders, 1) << name << ": pieces overlap at " << x << "," << y;
            if ((At(picture, x, y) >> 24) != 0) {
                ASSERT_EQ(holders, 1) << name << ": left out at " << x << "," << y;
            }
        }
}

TEST(PictureCover, LeavesOutWhatShowsNothingAndKeepsOpaquePartsApart) {
    struct Case {
        const char* m_Name;
        int m_Width;
        int m_Height;
        std::function<std::uint32_t(int, int)> m_Pixel;
        std::vector<CoverPiece> m_Pieces;
    };
    const auto frame = [](int x, int y) { return (x < 16 || y < 16 || x >= 144 || y >= 144) ? Red : 0u; };
    const auto disk = [](int x, int y) {
        const int dx = x - 100, dy = y - 60;
        return dx * dx + dy * dy < 55 * 55 ? Red : (dx * dx + dy * dy < 58 * 58 ? 0x80FF0000u : 0u);
    };
    for (const Case& c : std::vector<Case>{
             {"small and opaque", 10, 10, [](int, int) { return Blue; }, {{0, 0, 10, 10, true}}},
             {"small, a spot",
              10,
              10,
              [](int x, int y) { return x >= 4 && x < 7 && y >= 5 && y < 7 ? Red : 0u; },
              {{4, 5, 3, 2, false}}},
             {"small and empty", 10, 10, [](int, int) { return 0u; }, {}},
             {"large, a hollow frame",
              160,
              160,
              frame,
              {{0, 0, 160, 16, true},
               {0, 16, 16, 128, true},
               {144, 16, 16, 128, true},
               {0, 144, 160, 16, true}}},
         }) {
        Surface picture = Blank(c.m_Width, c.m_Height);
        for (int y = 0; y < c.m_Height; ++y)
            for (int x = 0; x < c.m_Width; ++x)
                At(*picture, x, y) = c.m_Pixel(x, y);
        const std::vector<CoverPiece> pieces = PictureCover(*picture);
        EXPECT_EQ(pieces, c.m_Pieces) << c.m_Name;
        ExpectCoveredOnce(*picture, pieces, c.m_Name);
    }

    Surface round = Blank(200, 120);
    for (int y = 0; y < round->h; ++y)
        for (int x = 0; x < round->w; ++x)
            At(*round, x, y) = disk(x, y);
    const std::vector<CoverPiece> pieces = PictureCover(*round);
    ExpectCoveredOnce(*round, pieces, "a disk with a soft edge");
    int opaquePixels = 0;
    for (const CoverPiece& piece : pieces)
        opaquePixels += piece.m_Opaque ? piece.m_Width * piece.m_Height : 0;
    EXPECT_GT(opaquePixels, 5000) << "the disk's inside is copied without blending";
}

} // namespace
} // namespace engine
