/*
 * Checks reading and stretching SVG documents, and then the cache that turns sprites into
 * textures, one picture for each look. The fixture writes small SVG files into a temporary folder
 * and makes it the resource root, so that the cache finds sprites by name. The cache tests watch
 * how many pictures were made, whether the one returned is exact or has to be scaled, and what it
 * covers. EndFrame divides the work into frames: it renews the allowance for making pictures and
 * is where pictures over the memory budget are freed.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SvgDocument.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// An ellipse touching the four sides of its box.
std::string Ellipse(const std::string& size) {
    // The given attributes go into the root element, so each test decides how the size is stated.
    // The ellipse itself always fills 100 by 50 units.
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + size +
           "><ellipse cx=\"50\" cy=\"25\" rx=\"50\" ry=\"25\" fill=\"#ff0000\"/></svg>";
}

std::uint8_t AlphaAt(SDL_Surface& surface, int x, int y) {
    SDL_Color color{};
    // Rows are found by the pitch in bytes, as they may be padded. The memcpy below takes four
    // bytes, so the surface must have 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * surface.format->BytesPerPixel, sizeof pixel);
    SDL_GetRGBA(pixel, surface.format, &color.r, &color.g, &color.b, &color.a);
    return color.a;
}

TEST(SvgDocument, ReadsItsPixelSizeFromTheRootElement) {
    EXPECT_EQ(SvgNativeSize(Ellipse("width=\"100\" height=\"50\" viewBox=\"0 0 100 50\"")),
              (PixelSize{100, 50}));
    // Single quotes and the px unit are accepted, and 99.5 is rounded to a whole pixel.
    EXPECT_EQ(SvgNativeSize(Ellipse("width='99.5px' height='50'")), (PixelSize{100, 50}));
    // Without a width and height the size of the view box counts, with commas as separators too.
    EXPECT_EQ(SvgNativeSize(Ellipse("viewBox=\"0,0,100,50\"")), (PixelSize{100, 50}));
    // A unit other than pixels gives no size at all, even though a view box is there to fall back
    // on.
    EXPECT_EQ(SvgNativeSize(Ellipse("width=\"10cm\" height=\"5cm\" viewBox=\"0 0 100 50\"")), std::nullopt);
    EXPECT_EQ(SvgNativeSize("<svgx width=\"1\" height=\"1\"/>"), std::nullopt);
}

TEST(SvgDocument, AStretchedDocumentFillsTheNewShape) {
    // Drawn tall and narrow, the ellipse must still touch all four sides: no margins from keeping its
    // own proportions, with or without a view box of its own.
    for (const std::string& size :
         {std::string("width=\"100\" height=\"50\" viewBox=\"0 0 100 50\""),
          std::string("width=\"100\" height=\"50\" preserveAspectRatio=\"xMidYMid\"")}) {
        // Had the ellipse kept its proportions, 40 wide would mean only 20 high, in the middle of
        // the 120, and the points near the top and bottom would be empty.
        const std::string document = SvgStretchedTo(Ellipse(size), {100, 50}, {40, 120});
        // The stream reads from the string without copying it, so the document must stay alive
        // until the stream is closed.
        SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
        SDL_Surface* surface = IMG_LoadSVG_RW(stream);
        // IMG_LoadSVG_RW leaves the stream open, so it is closed here whether or not loading
        // worked.
        SDL_RWclose(stream);
        ASSERT_NE(surface, nullptr) << size;
        EXPECT_EQ(surface->w, 40) << size;
        EXPECT_EQ(surface->h, 120) << size;
        // The points lie a pixel or two inside each side, and 200 instead of 255 leaves room for
        // the smoothed edge.
        EXPECT_GT(AlphaAt(*surface, 20, 2), 200) << size << ": top middle";
        EXPECT_GT(AlphaAt(*surface, 20, 117), 200) << size << ": bottom middle";
        EXPECT_GT(AlphaAt(*surface, 1, 60), 200) << size << ": left middle";
        EXPECT_EQ(AlphaAt(*surface, 1, 2), 0) << size << ": corner";
        SDL_FreeSurface(surface);
    }
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root is shared by the whole process, so the old one is kept for TearDown to
        // put back.
        m_PreviousRoot = Resources::Root();
        // The process id keeps test programs running at the same time out of each other's folders.
        m_Root = fs::temp_directory_path() / ("flockstead-textures-" + std::to_string(::getpid()));
        fs::create_directories(m_Root);
        Resources::SetRoot(m_Root.string());
        // These pixels are never looked at; the surface is only there because a software renderer
        // needs one. Tests that read pixels make a screen of their own.
        m_Target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        m_Renderer = SDL_CreateSoftwareRenderer(m_Target);
        ASSERT_NE(m_Renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first. A test's cache is a local of its
        // body and has already ended by now.
        if (m_Renderer)
            SDL_DestroyRenderer(m_Renderer);
        SDL_FreeSurface(m_Target);
        Resources::SetRoot(m_PreviousRoot);
        fs::remove_all(m_Root);
    }
    Sprite Square(const std::string& name) {
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // cache can read it.
        std::ofstream(m_Root / (name + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
               "<rect width=\"64\" height=\"64\" fill=\"#00ff00\"/></svg>";
        return Sprite{name};
    }

    // What one 64 by 64 picture takes at four bytes a pixel, the unit in which the budget test
    // counts.
    static constexpr std::size_t SquareBytes = 64 * 64 * 4;
    std::string m_PreviousRoot;
    fs::path m_Root;
    SDL_Surface* m_Target = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
};

TEST_F(TextureCacheTest, EachLookIsMadeOnceAtItsOwnPixelSize) {
    TextureCache cache(m_Renderer);
    const Sprite square = Square("square");
    EXPECT_EQ(cache.NativeSize(square), (Vec2{64.0f, 64.0f}));
    EXPECT_EQ(cache.MadeCount(), 0u) << "the size is read without rasterising";

    struct Case {
        const char* m_Name;
        PictureLook m_Look;
        int m_Width;
        int m_Height;
    };
    // A quarter turn swaps the sides. A square of 40 turned by 10 degrees spans 40 cos 10 + 40 sin
    // 10, about 46.3, and its picture of 49 is a little larger than that.
    for (const Case& c : std::vector<Case>{{"its own size", {64, 64}, 64, 64},
                                           {"smaller", {40, 40}, 40, 40},
                                           {"stretched", {128, 30}, 128, 30},
                                           {"mirrored", {40, 40, true}, 40, 40},
                                           {"a quarter turn", {128, 30, false, false, 90}, 30, 128},
                                           {"a slight turn", {40, 40, false, false, 10}, 49, 49}}) {
        const std::size_t made = cache.MadeCount();
        const TextureCache::Found found = cache.Get(square, c.m_Look);
        ASSERT_NE(found.m_Picture, nullptr) << c.m_Name;
        EXPECT_TRUE(found.m_Exact) << c.m_Name;
        EXPECT_EQ(found.m_Picture->m_Width, c.m_Width) << c.m_Name;
        EXPECT_EQ(found.m_Picture->m_Height, c.m_Height) << c.m_Name;
        EXPECT_EQ(found.m_Picture->m_Look, c.m_Look) << c.m_Name;
        // Only growth is asked for, since one look may take more than one picture to make.
        EXPECT_GT(cache.MadeCount(), made) << c.m_Name;
        const std::size_t madeFirst = cache.MadeCount();
        // Comparing pointers shows that it is the same picture again, not an equal one made anew.
        EXPECT_EQ(cache.Get(square, c.m_Look).m_Picture, found.m_Picture) << c.m_Name << ": kept";
        EXPECT_EQ(cache.MadeCount(), madeFirst) << c.m_Name;
    }
    const std::size_t made = cache.MadeCount();
    // Earlier looks are asked for once more after all the others, so a cache that kept only the
    // latest would fail.
    for (const PictureLook& look : {PictureLook{64, 64}, PictureLook{40, 40, true}})
        EXPECT_TRUE(cache.Get(square, look).m_Exact);
    EXPECT_EQ(cache.MadeCount(), made) << "nothing is made twice";

    const TextureCache::Found whole = cache.Get(square, {64, 64});
    EXPECT_EQ(whole.m_Picture->m_Pieces, (std::vector<CoverPiece>{{0, 0, 64, 64, true}}))
        << "a filled square is one opaque piece";
    const TextureCache::Found turned = cache.Get(square, {40, 40, false, false, 10});
    for (const CoverPiece& piece : turned.m_Picture->m_Pieces)
        EXPECT_FALSE(piece.m_Opaque) << "a small turned square has see-through corners";
}

TEST_F(TextureCacheTest, PastTheFramesAllowanceTheNearestPlainPictureIsScaled) {
    // Each frame may make pictures until it has made 50 x 50 pixels.
    TextureCache cache(m_Renderer, TextureCache::DefaultBudgetBytes, 50 * 50);
    const Sprite square = Square("square");
    const Sprite other = Square("other");

    // This takes exactly the 2500 pixels of the allowance, so nothing is left for the rest of the
    // frame.
    ASSERT_TRUE(cache.Get(square, {50, 50}).m_Exact);
    // The sprite already has a picture to scale, so the 80 by 80 one waits and the 50 by 50 one is
    // returned.
    const TextureCache::Found large = cache.Get(square, {80, 80});
    EXPECT_FALSE(large.m_Exact) << "the frame's allowance is spent";
    ASSERT_NE(large.m_Picture, nullptr);
    EXPECT_EQ(large.m_Picture->m_Width, 50);
    // This sprite has nothing to scale yet, so a picture is made in spite of the spent allowance,
    // but with a quarter of the pixels: 225 instead of 900.
    const TextureCache::Found first = cache.Get(other, {30, 30});
    ASSERT_NE(first.m_Picture, nullptr) << "a sprite's first picture is always made";
    EXPECT_FALSE(first.m_Exact);
    EXPECT_EQ(first.m_Picture->m_Width, 15) << "past the allowance, at half its size on each side";
    EXPECT_EQ(first.m_Picture->m_Height, 15);
    cache.EndFrame();

    ASSERT_TRUE(cache.Get(other, {30, 30}).m_Exact) << "made exact in the next frame";
    // Only 900 of the 2500 pixels are used so far, so this picture may still be made, although its
    // 6400 go far past the limit. What counts is whether the allowance is spent before a picture
    // is begun.
    ASSERT_TRUE(cache.Get(square, {80, 80}).m_Exact) << "made in the next frame";
    // The allowance is spent again. Of the plain pictures of 50 and 80, the 50 is the nearest one
    // that only has to be scaled down.
    const TextureCache::Found small = cache.Get(square, {20, 20, true, false, 30});
    EXPECT_FALSE(small.m_Exact);
    ASSERT_NE(small.m_Picture, nullptr);
    EXPECT_EQ(small.m_Picture->m_Width, 50) << "the smallest plain picture larger than the look";
    EXPECT_TRUE(small.m_Picture->m_Look.IsPlain());
    cache.EndFrame();

    const Sprite wide = Square("wide");
    // 60 by 60 is 3600 pixels, more than a whole frame's 2500, so the first picture is made at 30
    // by 30 and uses 900.
    const TextureCache::Found reduced = cache.Get(wide, {60, 60});
    ASSERT_NE(reduced.m_Picture, nullptr);
    EXPECT_FALSE(reduced.m_Exact) << "a first picture larger than the whole allowance";
    EXPECT_EQ(reduced.m_Picture->m_Width, 30);
    // 35 by 35 adds 1225 and brings the frame to 2125, which leaves 375 pixels.
    EXPECT_TRUE(cache.Get(other, {35, 35}).m_Exact) << "a sprite met before gets the rest";
    // 1600 pixels do not fit into the 375 left. A sprite known from an earlier frame could go past
    // the limit here, but one first met in this frame may not.
    EXPECT_FALSE(cache.Get(wide, {40, 40}).m_Exact) << "a sprite met in this frame only what fits";
    cache.EndFrame();
    // At the start of a fresh frame the same 3600 pixels are allowed, as the sprite is no longer
    // new.
    EXPECT_TRUE(cache.Get(wide, {60, 60}).m_Exact) << "made exact in the next frame";
    cache.EndFrame();

    const Sprite turnedFirst = Square("turned");
    const TextureCache::Found turned = cache.Get(turnedFirst, {30, 30, false, false, 45});
    ASSERT_TRUE(turned.m_Exact);
    // One pixel and one degree away from the first look, this one has no picture of its own. A
    // picture already turned is no use for another angle, so a plain one has to be there.
    const TextureCache::Found fallback = cache.Get(turnedFirst, {31, 31, false, false, 46});
    ASSERT_NE(fallback.m_Picture, nullptr);
    EXPECT_FALSE(fallback.m_Exact);
    EXPECT_TRUE(fallback.m_Picture->m_Look.IsPlain()) << "a turned first picture leaves a plain one to scale";
}

TEST_F(TextureCacheTest, ASpriteDrawnLargerThanATextureCanBeIsMadeOnceWithinTheLimitAndScaled) {
    // A conveyor belt stretched down a tall farm is taller than a graphics card's textures.
    TextureCache cache(m_Renderer, TextureCache::DefaultBudgetBytes, TextureCache::DefaultAllowancePixels,
                       PixelSize{256, 256});
    const Sprite square = Square("square");
    for (int frame = 0; frame < 3; ++frame) {
        // The height of 1000 has to shrink to 256, and the width shrinks with it: 40 times 0.256
        // is 10.24, so 10 pixels.
        const TextureCache::Found found = cache.Get(square, {40, 1000});
        ASSERT_NE(found.m_Picture, nullptr) << "frame " << frame;
        EXPECT_FALSE(found.m_Exact) << "frame " << frame;
        EXPECT_EQ(found.m_Picture->m_Width, 10) << "frame " << frame << ": in proportion";
        EXPECT_EQ(found.m_Picture->m_Height, 256) << "frame " << frame;
        cache.EndFrame();
    }
    EXPECT_EQ(cache.MadeCount(), 1u) << "made once, not again each frame";

    // Turned by 45 degrees, a square of 200 spans about 283, over the limit of 256, while the
    // plain 200 fits.
    const TextureCache::Found turned = cache.Get(square, {200, 200, false, false, 45});
    ASSERT_NE(turned.m_Picture, nullptr);
    EXPECT_FALSE(turned.m_Exact) << "turned, its bounds are wider than a texture";
    EXPECT_TRUE(turned.m_Picture->m_Look.IsPlain()) << "its plain picture fits, to be turned as drawn";
    EXPECT_EQ(turned.m_Picture->m_Width, 200);
}

TEST_F(TextureCacheTest, OverItsBudgetFreesTheLeastRecentlyDrawnButNothingOfThisFrame) {
    TextureCache cache(m_Renderer, 3 * SquareBytes);
    const Sprite a = Square("a"), b = Square("b"), c = Square("c"), d = Square("d"), e = Square("e");
    // A lambda that returns nothing, as ASSERT_NE leaves its function with a bare return.
    const auto draw = [&cache](const Sprite& sprite) {
        ASSERT_NE(cache.Get(sprite, {64, 64}).m_Picture, nullptr);
    };

    draw(a);
    draw(b);
    cache.EndFrame();
    draw(c);
    cache.EndFrame();
    draw(a);
    // With d there are four pictures for a budget of three. The last draws were b in the first
    // frame, c in the second, and a and d in this one, so b goes when the frame ends.
    draw(d);
    cache.EndFrame();
    EXPECT_EQ(cache.Bytes(), 3 * SquareBytes) << "b, drawn longest ago, is freed";
    EXPECT_EQ(cache.MadeCount(), 4u);
    // These draws, with b and e below, all fall into one frame. That makes five pictures in use at
    // once, none of which may be freed when it ends.
    for (const Sprite* kept : {&a, &c, &d})
        draw(*kept);
    EXPECT_EQ(cache.MadeCount(), 4u) << "a, c and d were kept";
    draw(b);
    EXPECT_EQ(cache.MadeCount(), 5u) << "b is rasterised again";
    draw(e);
    cache.EndFrame();
    EXPECT_EQ(cache.PictureCount(), 5u) << "everything drawn in the frame stays, over the budget too";

    // Now only e is drawn, so the other four may go. Within the big frame the order was a, c, d,
    // b, e, and the two that are too many, a and c, are freed.
    draw(e);
    cache.EndFrame();
    EXPECT_EQ(cache.Bytes(), 3 * SquareBytes);
    // Finding d and b without a new picture shows that the order of draws inside one frame counts
    // too.
    draw(d);
    draw(b);
    EXPECT_EQ(cache.MadeCount(), 6u) << "the last drawn of the big frame stay";
    draw(a);
    EXPECT_EQ(cache.MadeCount(), 7u) << "a, drawn first in it, went first";
}

TEST_F(TextureCacheTest, AnOverlayAndABackingAreDrawnIntoTheSpritesOwnPicture) {
    // Drawn onto a screen of its own size, so that its pixels can be read back.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const Sprite square = Square("lawn");
    // A red rail along the top, half see-through at its lower edge; the rest shows the square.
    std::ofstream(m_Root / "rail.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
           "<rect width=\"32\" height=\"8\" fill=\"#ff0000\"/>"
           "<rect y=\"8\" width=\"32\" height=\"8\" fill=\"#ff0000\" "
           "fill-opacity=\"0.5\"/></svg>";
    {
        // The cache lives in a block of its own, so that it ends before the renderer its textures
        // belong to is destroyed.
        TextureCache cache(renderer);
        const TextureCache::Found plain = cache.Get(square, {64, 64});
        // The 32 by 32 rail is stretched to 64 by 64: solid red down to y = 16, half see-through
        // down to 32, and nothing below. The points read later, at y 4, 24 and 48, fall one into
        // each band.
        const TextureCache::Found fenced = cache.Get(square, {64, 64}, Sprite{"rail"});
        ASSERT_NE(fenced.m_Picture, nullptr);
        EXPECT_TRUE(fenced.m_Exact);
        EXPECT_NE(fenced.m_Picture, plain.m_Picture) << "the sprite alone keeps its own picture";
        EXPECT_EQ(fenced.m_Picture->m_Pieces, (std::vector<CoverPiece>{{0, 0, 64, 64, true}}))
            << "over an opaque sprite, the overlay leaves the picture opaque: one copy without blending";
        // There is no file of this name; the cache must carry on with the sprite alone rather than
        // return nothing.
        EXPECT_EQ(cache.Get(square, {64, 64}, Sprite{"missing"}).m_Picture->m_Pieces,
                  plain.m_Picture->m_Pieces)
            << "a missing overlay leaves the sprite as it is";

        SDL_RenderCopy(renderer, fenced.m_Picture->m_Texture, nullptr, nullptr);
        const auto pixel = [screen](int x, int y) {
            return static_cast<const std::uint32_t*>(screen->pixels)[y * (screen->pitch / 4) + x] & 0xFFFFFF;
        };
        EXPECT_EQ(pixel(32, 4), 0xFF0000u) << "the rail, stretched with the sprite";
        EXPECT_EQ(pixel(32, 48), 0x00FF00u) << "the sprite where the overlay shows nothing";
        const std::uint32_t half = pixel(32, 24);
        // Half of red over half of green gives about 127.5 in each channel, and the tolerance of 2
        // covers the rounding.
        EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2) << "half the rail over the sprite";
        EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 127, 2);

        // Here the rail is the sprite itself, with no overlay, on an opaque blue backing.
        const TextureCache::Found backed = cache.Get(Sprite{"rail"}, {64, 64}, {}, {0, 0, 255, 255});
        ASSERT_NE(backed.m_Picture, nullptr);
        EXPECT_EQ(backed.m_Picture->m_Pieces, (std::vector<CoverPiece>{{0, 0, 64, 64, true}}))
            << "on an opaque backing, a see-through sprite is opaque";
        EXPECT_NE(cache.Get(Sprite{"rail"}, {64, 64}).m_Picture->m_Pieces, backed.m_Picture->m_Pieces)
            << "the sprite alone is still see-through";
        // The picture is opaque all over, so nothing of the copy drawn before shows through in the
        // pixels read next.
        SDL_RenderCopy(renderer, backed.m_Picture->m_Texture, nullptr, nullptr);
        EXPECT_EQ(pixel(32, 4), 0xFF0000u);
        EXPECT_EQ(pixel(32, 48), 0x0000FFu) << "the backing where the sprite shows nothing";
        EXPECT_NEAR(static_cast<int>(pixel(32, 24) & 0xFF), 127, 2) << "half the sprite over the backing";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

TEST_F(TextureCacheTest, ATintIsMultipliedIntoPicturesOfItsOwnForTheFirstFewColours) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const Sprite square = Square("leg");
    {
        TextureCache cache(renderer);
        const TextureCache::Found plain = cache.Get(square, {64, 64});
        // The tint's alpha of 128 stays out of the picture; asking again below with 255 must find
        // this same picture.
        const TextureCache::Found darker =
            cache.Get(square, {64, 64}, {}, {0, 0, 0, 0}, {255, 100, 255, 128});
        ASSERT_NE(darker.m_Picture, nullptr);
        EXPECT_TRUE(darker.m_Tinted);
        EXPECT_FALSE(plain.m_Tinted);
        EXPECT_NE(darker.m_Picture, plain.m_Picture) << "the sprite in white keeps its own picture";
        EXPECT_EQ(cache.Get(square, {64, 64}, {}, {0, 0, 0, 0}, {255, 100, 255, 255}).m_Picture,
                  darker.m_Picture)
            << "the tint's alpha is left to the copy";
        EXPECT_EQ(darker.m_Picture->m_Pieces, plain.m_Picture->m_Pieces) << "as opaque as the sprite";

        SDL_RenderCopy(renderer, darker.m_Picture->m_Texture, nullptr, nullptr);
        const auto pixel = [screen](int x, int y) {
            return static_cast<const std::uint32_t*>(screen->pixels)[y * (screen->pitch / 4) + x] & 0xFFFFFF;
        };
        EXPECT_EQ(pixel(32, 32), 0x006400u) << "green times 100/255";
        // The plain picture is copied over the tinted one on the same screen, which shows that
        // tinting made a new texture and did not change the sprite's own.
        SDL_RenderCopy(renderer, plain.m_Picture->m_Texture, nullptr, nullptr);
        EXPECT_EQ(pixel(32, 32), 0x00FF00u) << "the plain picture is untouched";

        // With the colour above these make four tinted pictures, the most this sprite gets.
        for (std::uint8_t red : {10, 20, 30})
            EXPECT_TRUE(cache.Get(square, {64, 64}, {}, {0, 0, 0, 0}, {red, 255, 255, 255}).m_Tinted);
        // For a fifth colour the cache hands back the plain picture with m_Tinted false, which
        // tells the caller to apply the tint while copying.
        const TextureCache::Found fifth = cache.Get(square, {64, 64}, {}, {0, 0, 0, 0}, {40, 255, 255, 255});
        EXPECT_FALSE(fifth.m_Tinted) << "a sprite in ever new colours is tinted as it is copied";
        EXPECT_EQ(fifth.m_Picture, plain.m_Picture);
        // The limit holds back new colours only, so one of the first four is still found after a
        // fifth was turned down.
        EXPECT_TRUE(cache.Get(square, {64, 64}, {}, {0, 0, 0, 0}, {255, 100, 255, 255}).m_Tinted)
            << "a colour made before is still drawn from its picture";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

} // namespace
} // namespace engine
