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

std::vector<SDL_Rect> CoverageGrid::Uncovered(const SDL_Rect& rect, std::size_t most) const {
    SDL_Rect inside{0, 0, 0, 0};
    const SDL_Rect screen{0, 0, m_Width, m_Height};
    if (!SDL_IntersectRect(&rect, &screen, &inside))
        return {};
    const int left = inside.x / CellPixels;
    const int top = inside.y / CellPixels;
    const int right = CellsUpTo(inside.x + inside.w);
    const int bottom = CellsUpTo(inside.y + inside.h);
    std::vector<SDL_Rect> parts;
    // The parts that end on the row above, which a run of the same columns on this row lengthens.
    std::vector<std::size_t> open;
    std::vector<std::size_t> stillOpen;
    for (int row = top; row < bottom; ++row) {
        stillOpen.clear();
        const auto cells = m_Covered.begin() + row * m_Columns;
        for (int column = left; column < right;) {
            if (cells[column]) {
                ++column;
                continue;
            }
            const int begin = column;
            while (column < right && !cells[column])
                ++column;
            const SDL_Rect run{begin * CellPixels, row * CellPixels, (column - begin) * CellPixels,
                               CellPixels};
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t index) {
                return parts[index].x == run.x && parts[index].w == run.w;
            });
            if (above != open.end()) {
                parts[*above].h += CellPixels;
                stillOpen.push_back(*above);
            } else {
                parts.push_back(run);
                stillOpen.push_back(parts.size() - 1);
            }
        }
        open.swap(stillOpen);
    }
    if (parts.size() > most) {
        SDL_Rect around = parts.front();
        for (const SDL_Rect& part : parts)
            SDL_UnionRect(&around, &part, &around);
        parts.assign(1, around);
    }
    for (SDL_Rect& part : parts)
        SDL_IntersectRect(&part, &inside, &part);
    return parts;
}

} // namespace engine
