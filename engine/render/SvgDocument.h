#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PixelSize {
    int m_Width = 0;
    int m_Height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size an SVG document gives its picture on its root element: its width and height, or else its
// view box. Nothing when the document has no root element or states its size in other units.
std::optional<PixelSize> SvgNativeSize(std::string_view document);

// The same document with its picture stretched to fill `size` (each side on its own), so that it
// rasterises sharp at a size of another shape than its own. `native` is SvgNativeSize's answer.
std::string SvgStretchedTo(std::string_view document, PixelSize native, PixelSize size);

} // namespace engine
