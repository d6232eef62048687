#include "engine/render/CoverageGrid.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

namespace {
int CellsUpTo(int pixels) {
    return (pixels + CoverageGrid::CellPixels - 1) / CoverageGrid::CellPixels;
}
} // namespace

void CoverageGrid::Reset(int width, int height) {
    m_Width = std::max(width, 0);
    m_Height = std::max(height, 0);
    m_Columns = CellsUpTo(m_Width);
    m_Rows = CellsUpTo(m_Height);
    m_Covered.assign(static_cast<std::size_t>(m_Columns) * static_cast<std::size_t>(m_Rows), 0);
}

void CoverageGrid::Cover(const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0)
        return;
    const int left = std::max(CellsUpTo(std::max(rect.x, 0)), 0);
    const int top = std::max(CellsUpTo(std::max(rect.y, 0)), 0);
    // The last cells may reach past the screen's edge: covering up to the edge covers them.
    const int right = rect.x + rect.w >= m_Width ? m_Columns : (rect.x + rect.w) / CellPixels;
    const int bottom = rect.y + rect.h >= m_Height ? m_Rows : (rect.y + rect.h) / CellPixels;
    for (int row = top; row < bottom; ++row)
        std::fill_n(m_Covered.begin() + row * m_Columns + left, std::max(right - left, 0), std::uint8_t{1});
}

bool CoverageGrid::Covers(const SDL_Rect& rect) const {
    if (rect.w <= 0 || rect.h <= 0)
        return true;
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.w > m_Width || rect.y + rect.h > m_Height)
        return false;
    const int left = rect.x / CellPixels;
    const int top = rect.y / CellPixels;
    const int right = CellsUpTo(rect.x + rect.w);
    const int bottom = CellsUpTo(rect.y + rect.h);
    for (int row = top; row < bottom; ++row) {
        const auto begin = m_Covered.begin() + row * m_Columns;
        if (std::find(begin + left, begin + right, std::uint8_t{0}) != begin + right)
            return false;
    }
    return true;
}

} // namespace engine
