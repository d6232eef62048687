#include "engine/ui/Text.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view OpenPrefix = "<color=";
constexpr std::string_view CloseTag = "</color>";

struct NamedColor {
    std::string_view m_Name;
    Color m_Color;
};

constexpr std::array<NamedColor, 23> NamedColors{{
    {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},           {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},         {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}}, {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},   {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},       {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view hex) {
    const std::size_t digits = hex.size();
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8)
        return std::nullopt;
    const std::size_t width = digits <= 4 ? 1 : 2;
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (std::size_t channel = 0; channel * width < digits; ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const int digit = HexDigit(hex[channel * width + i]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        channels[channel] = static_cast<std::uint8_t>(width == 1 ? value * 17 : value);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ParseColorValue(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#')
        return ParseHexColor(value.substr(1));
    for (const auto& named : NamedColors)
        if (named.m_Name == value)
            return named.m_Color;
    return std::nullopt;
}

// A colour tag found in the text: an opening tag carries its colour.
struct Tag {
    std::size_t m_Begin;
    std::size_t m_Length;
    std::optional<Color> m_Color;
    bool m_Paired = false;
};

std::optional<Tag> TagAt(const std::string& text, std::size_t position) {
    const std::string_view rest = std::string_view(text).substr(position);
    if (rest.starts_with(CloseTag))
        return Tag{position, CloseTag.size(), std::nullopt};
    if (!rest.starts_with(OpenPrefix))
        return std::nullopt;
    const std::size_t end = rest.find('>');
    if (end == std::string_view::npos)
        return std::nullopt;
    const auto color = ParseColorValue(rest.substr(OpenPrefix.size(), end - OpenPrefix.size()));
    if (!color)
        return std::nullopt;
    return Tag{position, end + 1, color};
}

// Every well-formed tag, with openings and closings matched innermost first; the unmatched ones
// stay unpaired and are shown as text.
std::vector<Tag> FindPairedTags(const std::string& text) {
    std::vector<Tag> tags;
    std::vector<std::size_t> open;
    for (std::size_t position = text.find('<'); position != std::string::npos;) {
        auto tag = TagAt(text, position);
        if (!tag) {
            position = text.find('<', position + 1);
            continue;
        }
        tags.push_back(*tag);
        if (tag->m_Color) {
            open.push_back(tags.size() - 1);
        } else if (!open.empty()) {
            tags[open.back()].m_Paired = true;
            tags.back().m_Paired = true;
            open.pop_back();
        }
        position = text.find('<', position + tag->m_Length);
    }
    return tags;
}

void Append(std::vector<TextRun>& runs, std::string_view piece, const std::optional<Color>& color) {
    if (piece.empty())
        return;
    if (!runs.empty() && runs.back().m_Color == color)
        runs.back().m_Text += piece;
    else
        runs.push_back({std::string(piece), color});
}

} // namespace

std::vector<TextRun> Text::ParseRichText(const std::string& text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::size_t cursor = 0;
    auto current = [&colors]() -> std::optional<Color> {
        if (colors.empty())
            return std::nullopt;
        return colors.back();
    };
    for (const Tag& tag : FindPairedTags(text)) {
        if (!tag.m_Paired)
            continue;
        Append(runs, std::string_view(text).substr(cursor, tag.m_Begin - cursor), current());
        if (tag.m_Color)
            colors.push_back(*tag.m_Color);
        else
            colors.pop_back();
        cursor = tag.m_Begin + tag.m_Length;
    }
    Append(runs, std::string_view(text).substr(cursor), current());
    return runs;
}

std::string Text::PlainText(const std::string& text) {
    std::string plain;
    for (const auto& run : ParseRichText(text))
        plain += run.m_Text;
    return plain;
}

} // namespace engine
