#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {

// A rectangle in screen pixels: top-left corner, width and height.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool operator==(const ScreenRect&) const = default;
    bool Overlaps(const ScreenRect& other) const;
};

// A uniform scale about a point, applied to screen positions: what a pulsing object does to its drawing
// and to everything below it.
// It also carries the shade a pressed button casts over its drawing (1: none, 0: black).
struct DrawScale {
    float m_Factor = 1.0f;
    Vec2 m_Offset;
    float m_Shade = 1.0f;

    Vec2 Apply(Vec2 point) const { return point * m_Factor + m_Offset; }
    // This scale followed by `factor` about `pivot` (a point before this scale is applied).
    DrawScale Around(Vec2 pivot, float factor) const;
    // The colour under this shade; its alpha is kept.
    Color Shaded(Color color) const;
};

// Rasterising sizes come in steps so that a growing or shrinking picture does not need a new texture
// every frame: the smallest step at or above `pixels`, with `stepsPerOctave` steps between each
// doubling. Never below one pixel.
int SizeBucket(float pixels, int stepsPerOctave);

// The part of a picture a fill amount keeps: horizontal fills grow from the left, vertical ones from
// the bottom. Source rectangles are in texture pixels.
struct FilledQuad {
    ScreenRect m_Source;
    ScreenRect m_Destination;
};
FilledQuad ApplyFill(const ScreenRect& source, const ScreenRect& destination, FillMethod method,
                     float amount);

// A portrait window at 9:16 that takes this share of the usable display height and still fits its width.
struct WindowSize {
    int m_Width = 0;
    int m_Height = 0;
    bool operator==(const WindowSize&) const = default;
};
WindowSize DefaultWindowSize(int usableWidth, int usableHeight);

} // namespace engine
