#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A texture of ARGB8888 pixels: for SDL's software renderer one the draw list can read and copy itself
// (SDL_TEXTUREACCESS_STREAMING), for any other as the renderer likes it best; nullptr when it cannot be
// made.
SDL_Texture* CreatePictureTexture(SDL_Renderer* renderer, SDL_Surface& pixels);

// Copies between rows of 32-bit pixels in memory, for drawing straight into the pixels of SDL's software
// renderer: several times faster than SDL's own copies, and the same to the bit.

// `width` pixels of each of `rows` rows copied as they are.
void CopyRows(const std::uint8_t* source, int sourcePitch, std::uint8_t* target, int targetPitch, int width,
              int rows);

// Straight-alpha ARGB8888 pixels blended over XRGB8888 ones, each colour channel (source times alpha
// plus target times 255 minus alpha, each product divided by 256), as SDL's software renderer blends
// them; a see-through pixel leaves the target as it is, an opaque one replaces it.
void BlendRows(const std::uint8_t* source, int sourcePitch, std::uint8_t* target, int targetPitch, int width,
               int rows);

} // namespace engine
