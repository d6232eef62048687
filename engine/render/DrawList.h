#pragma once

#include "engine/core/Math.h"
#include "engine/render/CoverageGrid.h"

#include <SDL.h>
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// One frame's drawing, gathered before any of it reaches the screen: copies and fills in the order they
// were asked for, each inside the clip rectangle in force when it was asked for. Before drawing, it drops
// every one that what comes after it hides completely under opaque pixels, draws a large copy or fill
// that is partly hidden so only where it may show, and clears the screen only when something does not
// cover it.
class DrawList {
public:
    // An empty list for a screen of this size, clipped to the whole screen.
    void Begin(int width, int height);
    void SetClip(const SDL_Rect& clip);

    // `source` copied pixel for pixel to (left, top), without blending when `opaque`. `hides` is the part
    // of the screen the copy paints opaque (empty when none), which is taken from what it covers only when
    // the tint does not fade it.
    void Copy(SDL_Texture* texture, const SDL_Rect& source, int left, int top, Color tint, bool opaque,
              const SDL_Rect& hides);
    // The texture's `source` (the whole texture when nullptr) stretched to `target`, then mirrored and turned
    // clockwise by `degrees` about its centre, blended.
    void CopyScaled(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double degrees,
                    SDL_RendererFlip flip, Color tint);
    void Fill(const SDL_FRect& rect, Color color);
    // A filled quadrilateral, corners in order.
    void FillQuad(const std::array<SDL_Vertex, 4>& corners);

    // Draws what shows, in order, after clearing the screen to `background` unless it is all covered.
    // `screen` is the renderer's own pixels when they can be written directly (SDL's software renderer
    // drawing into memory, XRGB8888): copies pixel for pixel from pictures that can be read
    // (SDL_TEXTUREACCESS_STREAMING) and are not tinted are then made by the list itself, the same to the
    // bit as the renderer's and several times faster.
    void Submit(SDL_Renderer* renderer, Color background, SDL_Surface* screen = nullptr);

    // Of the last submitted frame: what was drawn, what was left out as hidden, the screen pixels the
    // drawn ones reached, and whether it cleared.
    std::size_t DrawnCount() const { return m_Drawn; }
    std::size_t HiddenCount() const { return m_Hidden; }
    std::size_t DrawnPixels() const { return m_DrawnPixels; }
    bool Cleared() const { return m_Cleared; }

private:
    enum class Kind : std::uint8_t { Copy, CopyScaled, Fill, Quad };
    struct Command {
        Kind m_Kind = Kind::Copy;
        bool m_Opaque = false;
        bool m_WholeSource = false;
        bool m_Hidden = false;
        Color m_Tint;
        SDL_Texture* m_Texture = nullptr;
        SDL_Rect m_Source{};
        SDL_FRect m_Target{};
        double m_Degrees = 0.0;
        SDL_RendererFlip m_Flip = SDL_FLIP_NONE;
        std::size_t m_Quad = 0;
        SDL_Rect m_Clip{};
        // The screen pixels it may change, and those it paints opaque.
        SDL_Rect m_Bounds{};
        SDL_Rect m_Hides{};
        // The parts of m_Bounds drawn (m_Parts[m_FirstPart ...]); none: all of it.
        std::size_t m_FirstPart = 0;
        std::size_t m_PartCount = 0;
    };

    void Add(Command command, const SDL_Rect& reach, const SDL_Rect& hides);
    void DropHidden();
    void KeepShownParts(Command& command);
    void Draw(SDL_Renderer* renderer, const Command& command, const SDL_Rect& clip);
    // Whether the copy was made straight into the screen's pixels (it cannot be when the picture
    // cannot be read, is tinted, or is not in a format the list copies).
    bool CopyDirect(SDL_Renderer* renderer, const Command& command, const SDL_Rect& clip);

    int m_Width = 0;
    int m_Height = 0;
    SDL_Rect m_Clip{};
    std::vector<Command> m_Commands;
    std::vector<std::array<SDL_Vertex, 4>> m_Quads;
    std::vector<SDL_Rect> m_Parts;
    CoverageGrid m_Coverage;
    // Of the frame being submitted: the screen's pixels, and whether the renderer holds drawing it has
    // not done yet (which must reach the pixels before the list writes them).
    SDL_Surface* m_Screen = nullptr;
    bool m_RendererBehind = false;
    std::size_t m_Drawn = 0;
    std::size_t m_Hidden = 0;
    std::size_t m_DrawnPixels = 0;
    bool m_Cleared = false;
};

} // namespace engine
