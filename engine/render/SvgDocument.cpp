/*
 * Reads and rewrites the root start tag of an SVG document by scanning its text, without parsing
 * the rest. The scan splits the tag into attributes held as views into the document, so they are
 * valid only while that text lives. The native size is derived from those attributes. Stretching
 * copies the document around the tag and writes new size attributes into it, using the native size
 * as view box where there is none. A tag that cannot be read yields no size and leaves the
 * document unchanged.
 */
#include "engine/render/SvgDocument.h"

#include "engine/core/NumberChars.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {

namespace {

struct Attribute {
    std::string_view m_Name;
    std::string_view m_Value;
    std::string_view m_Whole; // name, '=' and the quoted value, as written
};

// The root element's start tag: where "<svg" begins and where the attributes end (at '>' or "/>").
struct RootTag {
    std::size_t m_Begin = 0;
    std::size_t m_AttributesBegin = 0;
    std::size_t m_AttributesEnd = 0;
    std::vector<Attribute> m_Attributes;
};

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The character after "<svg" must end the name, so an element whose name merely begins with svg is
// passed over and the search goes on.
std::optional<std::size_t> FindRootStart(std::string_view document) {
    for (std::size_t at = document.find("<svg"); at != std::string_view::npos;
         at = document.find("<svg", at + 1)) {
        const std::size_t next = at + 4;
        if (next < document.size() &&
            (IsSpace(document[next]) || document[next] == '>' || document[next] == '/'))
            return at;
    }
    return std::nullopt;
}

// Gives nothing for a tag that is cut short, or has an attribute without '=' or without quotes.
// For <svg width="10"> the attributes begin at 4, the name is width, the value is 10, and the end
// is 15, the position of '>'.
std::optional<RootTag> FindRoot(std::string_view document) {
    const auto begin = FindRootStart(document);
    if (!begin)
        return std::nullopt;
    RootTag tag{*begin, *begin + 4, 0, {}};
    std::size_t at = tag.m_AttributesBegin;
    while (at < document.size()) {
        while (at < document.size() && IsSpace(document[at]))
            ++at;
        if (at >= document.size())
            return std::nullopt;
        if (document[at] == '>' || document[at] == '/') {
            tag.m_AttributesEnd = at;
            return tag;
        }
        const std::size_t nameBegin = at;
        while (at < document.size() && document[at] != '=' && !IsSpace(document[at]) && document[at] != '>')
            ++at;
        const std::string_view name = document.substr(nameBegin, at - nameBegin);
        while (at < document.size() && IsSpace(document[at]))
            ++at;
        if (at >= document.size() || document[at] != '=')
            return std::nullopt;
        ++at;
        while (at < document.size() && IsSpace(document[at]))
            ++at;
        if (at >= document.size() || (document[at] != '"' && document[at] != '\''))
            return std::nullopt;
        // Looks for the same kind of quote that opened the value, so the other kind, or a '>', may
        // stand inside it.
        const std::size_t close = document.find(document[at], at + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        tag.m_Attributes.push_back({name, document.substr(at + 1, close - at - 1),
                                    document.substr(nameBegin, close + 1 - nameBegin)});
        at = close + 1;
    }
    return std::nullopt;
}

// Names match exactly, case included, and the first match wins. An attribute with an empty value
// is still found, unlike a missing one.
std::optional<std::string_view> Find(const RootTag& tag, std::string_view name) {
    for (const Attribute& attribute : tag.m_Attributes)
        if (attribute.m_Name == name)
            return attribute.m_Value;
    return std::nullopt;
}

// A length in pixels: a plain number, "px" allowed after it.
std::optional<float> Pixels(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), value);
    const std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    // "24" and "24px" give 24, while "100%" and "10mm" are refused for what follows the number.
    // Writing the test as not greater than zero also refuses NaN.
    if (error != std::errc{} || !(rest.empty() || rest == "px") || !(value > 0.0f))
        return std::nullopt;
    return value;
}

// The width and height of a view box "min-x min-y width height" (commas allowed between them).
std::optional<PixelSize> ViewBoxSize(std::string_view box) {
    float numbers[4] = {};
    const char* at = box.data();
    const char* end = box.data() + box.size();
    // All four numbers must parse, though the first two are read just to reach the size: "0 0 24
    // 16" gives 24 by 16.
    for (float& number : numbers) {
        while (at < end && (IsSpace(*at) || *at == ','))
            ++at;
        const auto [next, error] = engine::FromChars(at, end, number);
        if (error != std::errc{})
            return std::nullopt;
        at = next;
    }
    if (!(numbers[2] > 0.0f) || !(numbers[3] > 0.0f))
        return std::nullopt;
    return PixelSize{static_cast<int>(std::lround(numbers[2])), static_cast<int>(std::lround(numbers[3]))};
}

// The small allowance keeps float noise from adding a pixel: 24.0005 stays 24, while 24.3 becomes
// 25. The result is at least 1.
int RoundedUp(float pixels) {
    return std::max(1, static_cast<int>(std::ceil(pixels - 0.001f)));
}

bool IsSizeAttribute(std::string_view name) {
    return name == "width" || name == "height" || name == "preserveAspectRatio";
}

} // namespace

std::optional<PixelSize> SvgNativeSize(std::string_view document) {
    const auto tag = FindRoot(document);
    if (!tag)
        return std::nullopt;
    const auto width = Find(*tag, "width");
    const auto height = Find(*tag, "height");
    // Once both attributes are present they decide alone: if either is unreadable, such as "100%",
    // there is no size even when a view box exists. With one of them missing, the view box is
    // used.
    if (width && height) {
        const auto w = Pixels(*width);
        const auto h = Pixels(*height);
        if (!w || !h)
            return std::nullopt;
        return PixelSize{RoundedUp(*w), RoundedUp(*h)};
    }
    if (const auto box = Find(*tag, "viewBox"))
        return ViewBoxSize(*box);
    return std::nullopt;
}

// With a native size of 10 by 20 and a target of 30 by 30, <svg width="10" height="20"> becomes
// <svg viewBox="0 0 10 20" width="30" height="30" preserveAspectRatio="none">.
std::string SvgStretchedTo(std::string_view document, PixelSize native, PixelSize size) {
    const auto tag = FindRoot(document);
    if (!tag)
        return std::string(document);
    std::string stretched(document.substr(0, tag->m_AttributesBegin));
    // The old size attributes are dropped because new ones are appended below, and XML does not
    // allow an attribute twice in one tag.
    for (const Attribute& attribute : tag->m_Attributes)
        if (!IsSizeAttribute(attribute.m_Name))
            stretched.append(" ").append(attribute.m_Whole);
    // Without a view box the new width and height would enlarge the area but not the drawing. The
    // native size ties the drawing's own units to that area.
    if (!Find(*tag, "viewBox"))
        stretched +=
            " viewBox=\"0 0 " + std::to_string(native.m_Width) + " " + std::to_string(native.m_Height) + "\"";
    stretched += " width=\"" + std::to_string(size.m_Width) + "\" height=\"" + std::to_string(size.m_Height) +
                 "\" preserveAspectRatio=\"none\"";
    // Resumes at the '>' or '/' that ended the attributes, so a self-closing root stays
    // self-closing.
    stretched.append(document.substr(tag->m_AttributesEnd));
    return stretched;
}

} // namespace engine
