#include "engine/render/PictureCover.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Pictures with fewer pixels than this are drawn whole: the copies saved would cost more than the
// pixels.
constexpr int SmallPixels = 96 * 96;

enum class Kind : std::uint8_t { Empty, Opaque, Mixed };

const std::uint32_t* Row(const SDL_Surface& picture, int y) {
    return static_cast<const std::uint32_t*>(picture.pixels) + y * (picture.pitch / 4);
}

Kind KindOf(const SDL_Surface& picture, int left, int top, int right, int bottom) {
    bool anyShown = false;
    bool allOpaque = true;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = Row(picture, y);
        for (int x = left; x < right; ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            anyShown |= alpha != 0;
            allOpaque &= alpha == 0xFF;
        }
    }
    if (allOpaque)
        return Kind::Opaque;
    return anyShown ? Kind::Mixed : Kind::Empty;
}

// One piece around every pixel that shows; none when nothing does.
std::vector<CoverPiece> WholePiece(const SDL_Surface& picture) {
    int left = picture.w, top = picture.h, right = 0, bottom = 0;
    bool allOpaque = true;
    for (int y = 0; y < picture.h; ++y) {
        const std::uint32_t* row = Row(picture, y);
        for (int x = 0; x < picture.w; ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            allOpaque &= alpha == 0xFF;
            if (alpha == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right <= left)
        return {};
    return {{left, top, right - left, bottom - top, allOpaque}};
}

struct Run {
    int m_Begin = 0;
    int m_End = 0;
    Kind m_Kind = Kind::Empty;
};

// The runs of equal, non-empty tiles along one row of tiles.
std::vector<Run> TileRuns(const SDL_Surface& picture, int top, int bottom) {
    std::vector<Run> runs;
    for (int left = 0; left < picture.w; left += CoverTile) {
        const int right = std::min(left + CoverTile, picture.w);
        const Kind kind = KindOf(picture, left, top, right, bottom);
        if (kind == Kind::Empty)
            continue;
        if (!runs.empty() && runs.back().m_End == left && runs.back().m_Kind == kind)
            runs.back().m_End = right;
        else
            runs.push_back({left, right, kind});
    }
    return runs;
}

bool OpaqueSpan(const SDL_Surface& picture, int y, int left, int right) {
    const std::uint32_t* row = Row(picture, y);
    return std::all_of(row + left, row + right, [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
}

// The opaque rows above and below the middle that are opaque from `left` to `right`.
CoverPiece OpaqueRows(const SDL_Surface& picture, int left, int right) {
    int top = picture.h / 2;
    int bottom = top + 1;
    while (top > 0 && OpaqueSpan(picture, top - 1, left, right))
        --top;
    while (bottom < picture.h && OpaqueSpan(picture, bottom, left, right))
        ++bottom;
    return {left, top, right - left, bottom - top, true};
}

} // namespace

CoverPiece OpaqueCore(const SDL_Surface& picture) {
    if (picture.w <= 0 || picture.h <= 0)
        return {};
    const int middle = picture.w / 2;
    const std::uint32_t* row = Row(picture, picture.h / 2);
    if (row[middle] >> 24 != 0xFF)
        return {};
    int left = middle;
    int right = middle + 1;
    while (left > 0 && row[left - 1] >> 24 == 0xFF)
        --left;
    while (right < picture.w && row[right] >> 24 == 0xFF)
        ++right;
    // Narrower spans reach further up and down; the largest rectangle of a few tries wins.
    CoverPiece best;
    for (const int share : {100, 85, 70, 55, 40}) {
        const int half = (right - left) * share / 200;
        const int from = std::max(left, middle - half);
        const int to = std::min(right, std::max(middle + half, from + 1));
        const CoverPiece core = OpaqueRows(picture, from, to);
        if (core.m_Width * core.m_Height > best.m_Width * best.m_Height)
            best = core;
    }
    return best;
}

std::vector<CoverPiece> PictureCover(const SDL_Surface& picture) {
    if (picture.w * picture.h < SmallPixels)
        return WholePiece(picture);
    std::vector<CoverPiece> pieces;
    // Pieces that end on the row of tiles above, which a run of the same extent and kind lengthens.
    std::vector<std::size_t> open;
    for (int top = 0; top < picture.h; top += CoverTile) {
        const int bottom = std::min(top + CoverTile, picture.h);
        std::vector<std::size_t> stillOpen;
        for (const Run& run : TileRuns(picture, top, bottom)) {
            const bool opaque = run.m_Kind == Kind::Opaque;
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t index) {
                const CoverPiece& piece = pieces[index];
                return piece.m_X == run.m_Begin && piece.m_Width == run.m_End - run.m_Begin &&
                       piece.m_Opaque == opaque;
            });
            if (above != open.end()) {
                pieces[*above].m_Height = bottom - pieces[*above].m_Y;
                stillOpen.push_back(*above);
                continue;
            }
            pieces.push_back({run.m_Begin, top, run.m_End - run.m_Begin, bottom - top, opaque});
            stillOpen.push_back(pieces.size() - 1);
        }
        open = std::move(stillOpen);
    }
    return pieces;
}

} // namespace engine
