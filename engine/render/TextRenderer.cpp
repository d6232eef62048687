/*
 * Turns a label into one texture and keeps it by key while the label goes on being drawn. A key
 * from MakeTextKey goes to Get, which stamps the entry with the current frame; EndFrame advances
 * that frame count and drops entries by age, so it has to run once a frame. On a miss, Render lays
 * the text out in lines, blends the outlines and then the glyphs onto one ARGB canvas, and makes
 * the texture from it. The cache owns the textures, so callers must not destroy them.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/PixelTransform.h"
#include "engine/render/ScreenBlit.h"
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <functional>
#include <memory>

namespace engine {

namespace {

// Frames a label's texture is kept after it was last drawn.
constexpr std::uint64_t KeepFrames = 120;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The shifted seed makes the result depend on the order of the calls: size 20 with wrap 30 and
// size 30 with wrap 20 generally hash apart.
std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

// One byte a channel, red highest: opaque red gives 0xFF0000FF.
std::size_t ColorBits(Color color) {
    return (std::size_t{color.r} << 24) | (std::size_t{color.g} << 16) | (std::size_t{color.b} << 8) |
           color.a;
}

Surface RenderPiece(TTF_Font* font, const std::string& text, Color color) {
    Surface piece(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, color.a}));
    // The converted copy is made before reset frees the original. If the conversion fails the
    // piece becomes null and is skipped when drawing.
    if (piece && piece->format->format != SDL_PIXELFORMAT_ARGB8888)
        piece.reset(SDL_ConvertSurfaceFormat(piece.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return piece;
}

int LineLeft(const TextLine& line, int boxWidth, TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return 0;
    case TextAlign::Right:
        return boxWidth - line.m_Width;
    case TextAlign::Center:
        break;
    }
    return (boxWidth - line.m_Width) / 2;
}

} // namespace

std::size_t TextKeyHash::operator()(const TextKey& key) const {
    std::size_t seed = std::hash<std::string>{}(key.m_Text);
    seed = Mix(seed, static_cast<std::size_t>(key.m_PixelSize));
    seed = Mix(seed, static_cast<std::size_t>(key.m_WrapWidth));
    seed = Mix(seed, ColorBits(key.m_Color));
    // The added 1 keeps an outline whose channels are all 0 apart from no outline.
    seed = Mix(seed, key.m_HasOutline ? ColorBits(key.m_OutlineColor) + 1 : 0);
    seed = Mix(seed, key.m_Bold ? 1 : 0);
    return Mix(seed, static_cast<std::size_t>(key.m_Align));
}

TextKey MakeTextKey(const Text& text, int pixelSize, int wrapWidth) {
    TextKey key;
    key.m_Text = text.GetText();
    key.m_PixelSize = pixelSize;
    // Negative widths also mean no wrapping, so they share the key of 0.
    key.m_WrapWidth = std::max(wrapWidth, 0);
    key.m_Color = text.GetColor();
    key.m_Color.a = 255;
    key.m_HasOutline = text.HasOutline();
    // Equality compares this field even without an outline, so it needs one fixed value then.
    key.m_OutlineColor = text.HasOutline() ? text.OutlineColor() : Color{0, 0, 0, 0};
    key.m_Bold = text.Bold();
    key.m_Align = text.Align();
    return key;
}

// An eighteenth of the size, rounded to nearest and at least 1: 26 gives 1, 27 gives 2, and 8
// gives 0, raised to 1.
int OutlinePixels(int pixelSize) {
    return std::max(1, (pixelSize + 9) / 18);
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : m_Renderer(renderer), m_Fonts(fonts) {}

// Must run before the renderer is destroyed, as SDL frees a renderer's textures with it.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : m_Cache)
        SDL_DestroyTexture(entry.m_Rendered.m_Texture);
}

// The pointer stays valid until EndFrame drops the entry, since map growth does not move elements.
// A failed render is not stored, so the next call tries again.
const TextRenderer::Rendered* TextRenderer::Get(const TextKey& key) {
    auto found = m_Cache.find(key);
    if (found == m_Cache.end()) {
        const Rendered rendered = Render(key);
        if (!rendered.m_Texture)
            return nullptr;
        found = m_Cache.emplace(key, Entry{rendered, m_Frame}).first;
    }
    found->second.m_LastUsed = m_Frame;
    return &found->second.m_Rendered;
}

void TextRenderer::EndFrame() {
    ++m_Frame;
    // A label last used in frame 10 is kept while the count is at most 130 and freed when it
    // reaches 131.
    std::erase_if(m_Cache, [&](auto& item) {
        if (m_Frame - item.second.m_LastUsed <= KeepFrames)
            return false;
        SDL_DestroyTexture(item.second.m_Rendered.m_Texture);
        return true;
    });
}

TextRenderer::Rendered TextRenderer::Render(const TextKey& key) {
    TTF_Font* font = m_Fonts.Font(key.m_PixelSize, key.m_Bold);
    if (!font || key.m_Text.empty())
        return {};
    // Both passes use positions measured in the plain font, so outlines and glyphs stay aligned.
    const auto measure = [font](const std::string& piece) {
        int width = 0;
        TTF_SizeUTF8(font, piece.c_str(), &width, nullptr);
        return width;
    };
    const std::vector<TextLine> lines = LayOutText(Text::ParseRichText(key.m_Text), key.m_WrapWidth, measure);
    const int outline = key.m_HasOutline ? OutlinePixels(key.m_PixelSize) : 0;
    TTF_Font* outlineFont = outline > 0 ? m_Fonts.Font(key.m_PixelSize, key.m_Bold, outline) : nullptr;
    const int lineHeight = TTF_FontLineSkip(font);
    int boxWidth = 0;
    for (const TextLine& line : lines)
        boxWidth = std::max(boxWidth, line.m_Width);
    // Room for the outline on both sides: a box of 100 with outline 2 gives 104. Alignment works
    // within the unpadded box.
    const int width = boxWidth + 2 * outline;
    const int height = lineHeight * static_cast<int>(lines.size()) + 2 * outline;
    if (boxWidth == 0 || lines.empty())
        return {};
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas)
        return {};
    SDL_FillRect(canvas.get(), nullptr, 0);
    // Outlines first, all of them, so that no outline covers a neighbouring glyph.
    for (int pass = outlineFont ? 0 : 1; pass < 2; ++pass) {
        TTF_Font* passFont = pass == 0 ? outlineFont : font;
        for (std::size_t row = 0; row < lines.size(); ++row) {
            const TextLine& line = lines[row];
            const int left = LineLeft(line, boxWidth, key.m_Align);
            const int top = static_cast<int>(row) * lineHeight;
            for (const TextSegment& segment : line.m_Segments) {
                if (segment.m_Text.empty())
                    continue;
                // Colours set inside the text change only the glyphs; the outline keeps the key's
                // colour.
                const Color color = pass == 0 ? key.m_OutlineColor : segment.m_Color.value_or(key.m_Color);
                // An outlined piece already extends past its glyphs by the outline's thickness, so
                // it goes at the unshifted place and the fill moves in: with outline 2, an outline
                // at 10 gets its fill at 12.
                if (Surface piece = RenderPiece(passFont, segment.m_Text, color))
                    BlendOver(*canvas, *piece, left + segment.m_X + (pass == 0 ? 0 : outline),
                              top + (pass == 0 ? 0 : outline));
            }
        }
    }
    SDL_Texture* texture = CreatePictureTexture(m_Renderer, *canvas);
    if (!texture)
        return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, width, height};
}

} // namespace engine
