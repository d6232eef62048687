#pragma once

#include <vector>

struct SDL_Surface;

namespace engine {

// A rectangle of a picture in its pixels, and whether every pixel in it is fully opaque (drawn without
// blending) or some are see-through.
struct CoverPiece {
    int m_X = 0;
    int m_Y = 0;
    int m_Width = 0;
    int m_Height = 0;
    bool m_Opaque = false;
    bool operator==(const CoverPiece&) const = default;
};

// Side of the square tiles a picture is sorted into.
inline constexpr int CoverTile = 16;

// The parts of an ARGB8888 picture that show, in tiles of CoverTile pixels: fully transparent tiles are
// left out, fully opaque ones are kept apart from the rest, and neighbouring tiles of a kind are joined
// into as few rectangles as rows of equal runs allow. A picture no larger than a few tiles is one piece
// around what shows. No pieces: nothing shows.
std::vector<CoverPiece> PictureCover(const SDL_Surface& picture);

// A large rectangle of fully opaque pixels around the picture's centre, found by widening from the
// middle row; empty when the centre is not opaque. It tells what a picture hides behind it.
CoverPiece OpaqueCore(const SDL_Surface& picture);

} // namespace engine
