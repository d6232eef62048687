#include "engine/backend/SdlBackend.h"
#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/RenderMath.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

TEST(SizeBucket, StepsUpToAtMostOneStepAboveTheSizeAndStaysPut) {
    struct Case {
        float m_Pixels;
        int m_Steps;
        int m_Bucket;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 8, 1},
                                           {0.5f, 8, 1},
                                           {7.2f, 8, 8},
                                           {100.0f, 8, 104},
                                           {104.0f, 8, 104},
                                           {1000.0f, 8, 1024},
                                           {17.0f, 16, 17},
                                           {33.0f, 16, 34},
                                           {-5.0f, 8, 1}})
        EXPECT_EQ(SizeBucket(c.m_Pixels, c.m_Steps), c.m_Bucket)
            << c.m_Pixels << " px, " << c.m_Steps << " steps";

    int previous = 1;
    for (float pixels = 1.0f; pixels < 5000.0f; pixels *= 1.01f) {
        const int bucket = SizeBucket(pixels, 8);
        EXPECT_GE(bucket, pixels);
        EXPECT_LE(bucket, pixels * 1.125f + 1.0f);
        EXPECT_GE(bucket, previous) << "buckets never shrink as the size grows";
        EXPECT_EQ(SizeBucket(static_cast<float>(bucket), 8), bucket);
        previous = bucket;
    }
}

TEST(ApplyFill, KeepsTheFilledShareFromTheLeftOrTheBottom) {
    const ScreenRect source{0, 0, 200, 100};
    const ScreenRect target{10, 20, 400, 200};
    struct Case {
        FillMethod m_Method;
        float m_Amount;
        ScreenRect m_Source;
        ScreenRect m_Destination;
    };
    for (const Case& c : std::vector<Case>{
             {FillMethod::None, 0.3f, source, target},
             {FillMethod::Horizontal, 0.5f, {0, 0, 100, 100}, {10, 20, 200, 200}},
             {FillMethod::Vertical, 0.25f, {0, 75, 200, 25}, {10, 170, 400, 50}},
             {FillMethod::Horizontal, 2.0f, source, target},
             {FillMethod::Vertical, -1.0f, {0, 100, 200, 0}, {10, 220, 400, 0}},
         }) {
        const FilledQuad quad = ApplyFill(source, target, c.m_Method, c.m_Amount);
        EXPECT_EQ(quad.m_Source, c.m_Source) << static_cast<int>(c.m_Method) << " " << c.m_Amount;
        EXPECT_EQ(quad.m_Destination, c.m_Destination) << static_cast<int>(c.m_Method) << " " << c.m_Amount;
    }
}

TEST(DefaultWindowSize, IsPortraitAndFitsTheDisplay) {
    struct Case {
        int m_UsableWidth;
        int m_UsableHeight;
        WindowSize m_Size;
    };
    for (const Case& c :
         std::vector<Case>{{1280, 1024, {489, 870}}, {1920, 1040, {497, 884}}, {400, 1000, {339, 604}}}) {
        const WindowSize size = DefaultWindowSize(c.m_UsableWidth, c.m_UsableHeight);
        EXPECT_EQ(size, c.m_Size) << c.m_UsableWidth << "x" << c.m_UsableHeight;
        EXPECT_LE(size.m_Width, c.m_UsableWidth);
        EXPECT_LE(size.m_Height, c.m_UsableHeight);
    }
}

TEST(DrawScale, NestedPulsesScaleAboutTheirOwnCentres) {
    const DrawScale outer = DrawScale{}.Around({100, 100}, 2.0f);
    EXPECT_EQ(outer.Apply({100, 100}), (Vec2{100, 100}));
    EXPECT_EQ(outer.Apply({110, 100}), (Vec2{120, 100}));
    const DrawScale inner = outer.Around({110, 100}, 0.5f);
    EXPECT_EQ(inner.Apply({110, 100}), (Vec2{120, 100}))
        << "the inner pivot sits where the outer scale put it";
    EXPECT_EQ(inner.Apply({120, 100}), (Vec2{130, 100}));
}

// A pressed button's shade darkens what is drawn inside a pulse too, and keeps every alpha.
TEST(DrawScale, AShadeDarkensColoursThroughLaterScales) {
    DrawScale pressed;
    pressed.m_Shade = 0.5f;
    const DrawScale pulsing = pressed.Around({10, 10}, 1.2f);
    EXPECT_EQ(pulsing.Shaded({200, 100, 0, 77}), (engine::Color{100, 50, 0, 77}));
    EXPECT_EQ(DrawScale{}.Shaded({200, 100, 0, 77}), (engine::Color{200, 100, 0, 77}));
}

// Ten pixels a character, whatever its width in bytes.
int TenPerCharacter(const std::string& text) {
    int characters = 0;
    for (unsigned char byte : text)
        characters += (byte & 0xC0) != 0x80;
    return characters * 10;
}

std::vector<std::string> LineTexts(const std::vector<TextLine>& lines) {
    std::vector<std::string> texts;
    for (const TextLine& line : lines) {
        std::string joined;
        for (const TextSegment& segment : line.m_Segments)
            joined += segment.m_Text;
        texts.push_back(joined);
    }
    return texts;
}

TEST(LayOutText, BreaksAtNewlinesAndBeforeWhatWouldPassTheWidth) {
    struct Case {
        std::string m_Text;
        int m_Wrap;
        std::vector<std::string> m_Lines;
    };
    for (const Case& c : std::vector<Case>{
             {"", 0, {}},
             {"one\ntwo\n\nthree", 0, {"one", "two", "", "three"}},
             {"hello world foo", 110, {"hello world", "foo"}},
             {"hello world foo", 0, {"hello world foo"}},
             {"Reach ", 0, {"Reach "}},
             {"unbreakable", 50, {"unbreakable"}},
             {"羊圈羊圈羊", 30, {"羊圈羊", "圈羊"}},
             {"升级 Upgrade now", 70, {"升级", "Upgrade", "now"}},
         })
        EXPECT_EQ(LineTexts(LayOutText({{c.m_Text, std::nullopt}}, c.m_Wrap, TenPerCharacter)), c.m_Lines)
            << c.m_Text << " at " << c.m_Wrap;
}

TEST(LayOutText, PlacesColouredRunsSideBySide) {
    const Color gold{255, 200, 0, 255};
    const auto lines =
        LayOutText(Text::ParseRichText("Price <color=#FFC800>120</color> coins"), 0, TenPerCharacter);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].m_Segments.size(), 3u);
    EXPECT_EQ(lines[0].m_Segments[1].m_Text, "120");
    EXPECT_EQ(lines[0].m_Segments[1].m_Color, gold);
    EXPECT_EQ(lines[0].m_Segments[1].m_X, 60);
    EXPECT_EQ(lines[0].m_Segments[2].m_X, 90);
    EXPECT_EQ(lines[0].m_Width, 150);
}

TEST(TextKey, OnlyWhatChangesThePixelsMakesANewTexture) {
    struct Case {
        const char* m_Change;
        std::function<void(Text&)> m_Apply;
        bool m_NewTexture;
    };
    for (const Case& c : std::vector<Case>{
             {"fading",
              [](Text& t) {
                  t.SetColor({10, 20, 30, 40});
              },
              false},
             {"outline colour without outline",
              [](Text& t) {
                  t.SetOutlineColor({255, 0, 0, 255});
              },
              false},
             {"colour",
              [](Text& t) {
                  t.SetColor({10, 20, 31, 255});
              },
              true},
             {"text", [](Text& t) { t.SetText("other"); }, true},
             {"outline",
              [](Text& t) {
                  t.SetOutline({0, 0, 0, 255});
              },
              true},
             {"bold", [](Text& t) { t.SetBold(true); }, true},
             {"align", [](Text& t) { t.SetAlign(TextAlign::Left); }, true},
         }) {
        Text base("label");
        base.SetColor({10, 20, 30, 255});
        Text changed("label");
        changed.SetColor({10, 20, 30, 255});
        c.m_Apply(changed);
        const TextKey a = MakeTextKey(base, 32, 0);
        const TextKey b = MakeTextKey(changed, 32, 0);
        EXPECT_EQ(a != b, c.m_NewTexture) << c.m_Change;
        if (a == b) {
            EXPECT_EQ(TextKeyHash{}(a), TextKeyHash{}(b)) << c.m_Change;
        }
    }
}

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

// The colour of one pixel of a saved frame.
Color PixelAt(const std::string& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        throw std::runtime_error(IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const Color color{bytes[0], bytes[1], bytes[2], bytes[3]};
    SDL_FreeSurface(rgba);
    return color;
}

TEST_F(WindowBackendTest, DrawsTheCanvasFittedToATallWindow) {
    std::unique_ptr<Backend> backend;
    try {
        backend = CreateWindowBackend(270, 600, "Render test");
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no window here: " << error.what();
    }
    ASSERT_FALSE(backend->IsHeadless());
    EXPECT_EQ(Platform::Get().ScreenWidth(), 270);
    EXPECT_EQ(Platform::Get().ScreenHeight(), 600);

    // A canvas of the reference size, filled red, with a blue bar filled halfway from the left.
    GameObject& canvas = World::Get().CreateRoot("Canvas");
    canvas.SetLocalScale({0.01f, 0.01f, 1.0f});
    canvas.AddComponent<RectTransform>(Vec2{1080, 1920});
    canvas.AddComponent<Image>().SetColor({255, 0, 0, 255});
    GameObject& bar = canvas.CreateChild("Bar");
    bar.SetLocalPosition({0, -800, 0});
    bar.AddComponent<RectTransform>(Vec2{1080, 100});
    auto& fill = bar.AddComponent<Image>();
    fill.SetColor({0, 0, 255, 255});
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.5f);

    ASSERT_TRUE(backend->PumpEvents());
    backend->Render();
    // A name of this process's own: the suite runs in several processes at once.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("flockstead-render-test-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::string error;
    ASSERT_TRUE(backend->Screenshot(file, error)) << error;

    // 270 px wide: a quarter pixel per canvas unit, so the canvas is 480 px high, centred in 600.
    EXPECT_EQ(PixelAt(file, 135, 300), (Color{255, 0, 0, 255})) << "canvas centre";
    EXPECT_NE(PixelAt(file, 135, 30), (Color{255, 0, 0, 255})) << "above the canvas: letterbox";
    EXPECT_EQ(PixelAt(file, 60, 500), (Color{0, 0, 255, 255})) << "filled half of the bar";
    EXPECT_EQ(PixelAt(file, 210, 500), (Color{255, 0, 0, 255})) << "empty half of the bar";
    std::filesystem::remove(file);
}

// A picture left half red, right half blue, with a see-through frame two pixels wide.
void WriteHalves(const std::filesystem::path& file) {
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                           "<rect x=\"2\" y=\"2\" width=\"18\" height=\"16\" fill=\"#ff0000\"/>"
                           "<rect x=\"20\" y=\"2\" width=\"18\" height=\"16\" fill=\"#0000ff\"/></svg>";
}

TEST_F(WindowBackendTest, PicturesLandOnTheirPixelsAndWhatShowsIsNeverLeftOut) {
    std::unique_ptr<Backend> backend;
    try {
        backend = CreateWindowBackend(270, 480, "Render test");
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no window here: " << error.what();
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("flockstead-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    WriteHalves(root / "halves.svg");
    const std::string previousRoot = Resources::Root();
    Resources::SetRoot(root.string());

    // A quarter pixel per canvas unit: a 1080 x 1920 canvas fills the window.
    GameObject& canvas = World::Get().CreateRoot("Canvas");
    canvas.SetLocalScale({0.01f, 0.01f, 1.0f});
    canvas.AddComponent<RectTransform>(Vec2{1080, 1920});
    canvas.AddComponent<Image>().SetColor({0, 255, 0, 255});
    const auto place = [&](const char* name, Vec2 position, Vec2 size) -> Image& {
        GameObject& object = canvas.CreateChild(name);
        object.SetLocalPosition({position.x, position.y, 0.0f});
        object.AddComponent<RectTransform>(size);
        return object.AddComponent<Image>(Sprite{"halves"});
    };
    // 40 x 20 pixels centred on (50.5, 40.5) of the window: from 30.5 to 70.5 across.
    place("Plain", {-338.0f, 798.0f}, {160.0f, 80.0f});
    // Mirrored: blue on the left.
    place("Mirrored", {0.0f, 798.0f}, {160.0f, 80.0f}).Object().SetLocalScale({-1.0f, 1.0f, 1.0f});
    // An opaque picture drawn faded still lets the canvas through.
    place("Faded", {338.0f, 798.0f}, {160.0f, 80.0f}).SetColor({255, 255, 255, 128});
    // Wholly under an opaque cover: left out; half under it: its other half shows.
    place("Hidden", {-300.0f, 0.0f}, {80.0f, 40.0f}).SetColor({255, 255, 255, 255});
    place("Peeking", {-160.0f, 0.0f}, {160.0f, 80.0f});
    GameObject& cover = canvas.CreateChild("Cover");
    cover.SetLocalPosition({-300.0f, 0.0f, 0.0f});
    cover.AddComponent<RectTransform>(Vec2{400.0f, 200.0f});
    cover.AddComponent<Image>().SetColor({255, 255, 0, 255});

    ASSERT_TRUE(backend->PumpEvents());
    backend->Render();
    const std::string file = (root / "frame.png").string();
    std::string error;
    ASSERT_TRUE(backend->Screenshot(file, error)) << error;
    Resources::SetRoot(previousRoot);

    const Color red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, yellow{255, 255, 0, 255};
    struct Case {
        const char* m_Where;
        int m_X;
        int m_Y;
        Color m_Color;
    };
    for (const Case& c : std::vector<Case>{{"plain, inside its frame", 33, 33, red},
                                           {"plain, its first pixel of frame", 31, 33, green},
                                           {"plain, its second pixel of frame", 32, 33, green},
                                           {"plain, right half", 67, 47, blue},
                                           {"plain, its last column of frame", 69, 47, green},
                                           {"mirrored, left half", 123, 40, blue},
                                           {"mirrored, right half", 147, 40, red},
                                           {"under the cover", 60, 240, yellow},
                                           {"peeking out on the right", 111, 240, blue}})
        EXPECT_EQ(PixelAt(file, c.m_X, c.m_Y), c.m_Color) << c.m_Where;
    const Color faded = PixelAt(file, 220, 40);
    EXPECT_GT(faded.g, 60) << "the canvas shows through the faded picture";
    EXPECT_GT(faded.b, 60) << "and so does the picture";
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace engine
