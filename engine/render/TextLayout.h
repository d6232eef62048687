#pragma once

#include "engine/ui/Text.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A piece of one line in one colour, placed `m_X` pixels from the line's left edge.
struct TextSegment {
    std::string m_Text;
    std::optional<Color> m_Color;
    int m_X = 0;
    int m_Width = 0;
};

struct TextLine {
    std::vector<TextSegment> m_Segments;
    int m_Width = 0;
};

// Pixel width of a piece of text in the font being laid out.
using MeasureText = std::function<int(const std::string&)>;

// Cuts coloured runs into lines: at every "\n" and, when `wrapWidth` is above 0, before a word or a
// Chinese character that would run past it. A word wider than the line stays whole. Spaces at the end
// of a wrapped line do not count towards its width.
std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, int wrapWidth, const MeasureText& measure);

} // namespace engine
