#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

// Everything that changes the pixels of a rendered label. The label's alpha is not part of it: it is
// applied when the texture is drawn, so a fading label is rendered once.
struct TextKey {
    std::string m_Text;
    int m_PixelSize = 0;
    int m_WrapWidth = 0;
    Color m_Color;
    bool m_HasOutline = false;
    Color m_OutlineColor;
    bool m_Bold = false;
    TextAlign m_Align = TextAlign::Center;
    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
};

// The key of a label drawn at this font size and wrap width (both in pixels; 0: no wrapping).
TextKey MakeTextKey(const Text& text, int pixelSize, int wrapWidth);

// Outline thickness in pixels for a font size in pixels.
int OutlinePixels(int pixelSize);

// Renders labels into textures and keeps them while they are in use.
class TextRenderer {
public:
    struct Rendered {
        SDL_Texture* m_Texture = nullptr;
        int m_Width = 0;
        int m_Height = 0;
    };

    TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The texture of this label, rendered on first use; nullptr for an empty label.
    const Rendered* Get(const TextKey& key);
    // Frees the textures that no frame has used for a while (labels that count up make many).
    void EndFrame();
    std::size_t CachedCount() const { return m_Cache.size(); }

private:
    struct Entry {
        Rendered m_Rendered;
        std::uint64_t m_LastUsed = 0;
    };
    Rendered Render(const TextKey& key);

    SDL_Renderer* m_Renderer;
    FontLibrary& m_Fonts;
    std::unordered_map<TextKey, Entry, TextKeyHash> m_Cache;
    std::uint64_t m_Frame = 0;
};

} // namespace engine
