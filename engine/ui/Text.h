#pragma once

#include "engine/ui/Graphic.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

// One run of rich text: the text between colour tags takes the tag's colour.
struct TextRun {
    std::string m_Text;
    std::optional<Color> m_Color;
};

// A text label. Rich text understands <color=#RRGGBB>...</color> (and #RRGGBBAA); "\n" breaks lines.
class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text, float fontSize = 40.0f) : m_Text(std::move(text)), m_FontSize(fontSize) {}
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    TextAlign Align() const { return m_Align; }
    void SetAlign(TextAlign align) { m_Align = align; }
    bool HasOutline() const { return m_HasOutline; }
    Color OutlineColor() const { return m_OutlineColor; }
    void SetOutline(Color color) {
        m_HasOutline = true;
        m_OutlineColor = color;
    }
    void SetOutlineColor(Color color) { m_OutlineColor = color; }
    bool Bold() const { return m_Bold; }
    void SetBold(bool bold) { m_Bold = bold; }
    // A label that shrinks to fit keeps to one line (its line breaks still break it) and is drawn
    // smaller, never larger, until its widest line fits its rectangle.
    bool ShrinksToFit() const { return m_ShrinkToFit; }
    void SetShrinkToFit(bool shrink) { m_ShrinkToFit = shrink; }

    // The text cut into runs by its colour tags; tags that do not parse stay as plain text.
    static std::vector<TextRun> ParseRichText(const std::string& text);
    // The text without its colour tags.
    static std::string PlainText(const std::string& text);

private:
    std::string m_Text;
    float m_FontSize = 40.0f;
    TextAlign m_Align = TextAlign::Center;
    bool m_HasOutline = false;
    Color m_OutlineColor{0, 0, 0, 255};
    bool m_Bold = false;
    bool m_ShrinkToFit = false;
};

} // namespace engine
