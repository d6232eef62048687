#pragma once

#include "engine/render/SvgDocument.h"

struct SDL_Surface;

namespace engine {

// How a picture is laid on the screen: its size in pixels, mirrored along either axis, and turned
// clockwise by whole degrees about its centre (after mirroring).
struct PictureLook {
    int m_Width = 0;
    int m_Height = 0;
    bool m_FlipX = false;
    bool m_FlipY = false;
    int m_Degrees = 0; // 0 to 359
    bool operator==(const PictureLook&) const = default;
    bool IsPlain() const { return !m_FlipX && !m_FlipY && m_Degrees == 0; }
};

// Whole degrees from 0 to 359 nearest to `degrees` (any sign, any number of turns).
int WholeDegrees(double degrees);

// The pixel size of the box that holds a picture of this look: its own size, or for a turned picture
// the box around it.
PixelSize LookBounds(const PictureLook& look);

// `source` (ARGB8888, straight alpha) scaled to the look's size, mirrored and turned, into a new ARGB8888
// surface of LookBounds(look) pixels: each pixel sampled between its four nearest source pixels.
// nullptr when the surface cannot be made.
SDL_Surface* TransformedCopy(const SDL_Surface& source, const PictureLook& look);

// Straight-alpha "over" of an ARGB8888 source onto an ARGB8888 target at (left, top); what falls outside
// the target is left out. SDL's own blit darkens the edges of what is drawn onto a see-through target.
void BlendOver(SDL_Surface& target, const SDL_Surface& source, int left, int top);

} // namespace engine
