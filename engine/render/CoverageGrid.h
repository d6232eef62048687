#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Rect;

namespace engine {

// Which parts of the screen are already hidden under something opaque, in square cells of CellPixels:
// a cell counts as covered only when a covering rectangle holds all of it, so a rectangle found covered
// is hidden to its last pixel.
class CoverageGrid {
public:
    static constexpr int CellPixels = 8;

    // An empty grid over a screen of this size.
    void Reset(int width, int height);
    // Marks the cells that lie wholly inside `rect`.
    void Cover(const SDL_Rect& rect);
    // Whether every cell that `rect` touches is covered (an empty rectangle is).
    bool Covers(const SDL_Rect& rect) const;
    // The parts of `rect` (inside the screen) that are not wholly covered, as rectangles of rows of equal
    // runs of cells, cut to `rect`: at most `most` of them, else one around them all. Nothing when all of
    // it is covered.
    std::vector<SDL_Rect> Uncovered(const SDL_Rect& rect, std::size_t most) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    int m_Columns = 0;
    int m_Rows = 0;
    std::vector<std::uint8_t> m_Covered;
};

} // namespace engine
