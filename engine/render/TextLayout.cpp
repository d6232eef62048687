/*
 * Breaks coloured runs of UTF-8 text into lines no wider than a given width where the units allow
 * it, and places the segments of each line. The text is first cut into unbreakable units, which
 * are then gathered into a current line until the next one does not fit or a line break comes.
 * Each finished line is joined again into one segment per run and measured through the caller's
 * function. Units refer to their run by index, so the runs must stay unchanged during the layout.
 */
#include "engine/render/TextLayout.h"

#include <cstddef>

namespace engine {

namespace {

// Characters from the CJK radicals on (ideographs, kana, hangul, full-width forms) break on their own.
constexpr char32_t FirstWideCodepoint = 0x2E80;

// An unbreakable piece of a run: a word with its trailing spaces, one wide character, or a line break.
struct Unit {
    std::string m_Text;
    // Index into the runs, from which the segment takes its colour.
    std::size_t m_Run = 0;
    bool m_LineBreak = false;
};

// Reads the length in bytes from the lead byte. A stray continuation byte (0x80 to 0xBF) counts as
// one, so the scan still moves forward.
std::size_t CodepointLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

char32_t DecodeWide(const std::string& text, std::size_t at, std::size_t length) {
    // One- and two-byte sequences reach no further than 0x7FF, below the wide range, so 0 serves
    // as "not wide". A sequence cut off by the end of the text gets the same answer.
    if (length < 3 || at + length > text.size())
        return 0;
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[at + i]));
    };
    // The bytes E4 B8 AD give 0x4000 + 0xE00 + 0x2D = 0x4E2D, a wide character.
    if (length == 3)
        return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
}

std::vector<Unit> SplitUnits(const std::vector<TextRun>& runs) {
    std::vector<Unit> units;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::string& text = runs[run].m_Text;
        Unit word{"", run, false};
        const auto flush = [&] {
            if (!word.m_Text.empty())
                units.push_back(word);
            word.m_Text.clear();
        };
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = CodepointLength(static_cast<unsigned char>(text[at]));
            // substr stops at the end of the text, so a truncated last character yields the bytes
            // that remain.
            const std::string codepoint = text.substr(at, length);
            at += length;
            if (codepoint == "\n") {
                flush();
                units.push_back({"", run, true});
            } else if (DecodeWide(codepoint, 0, length) >= FirstWideCodepoint) {
                flush();
                units.push_back({codepoint, run, false});
            } else {
                // A word ends where text follows its spaces: "a b" becomes "a " and "b". Spaces
                // that lead a run form a unit of their own.
                if (codepoint != " " && !word.m_Text.empty() && word.m_Text.back() == ' ')
                    flush();
                word.m_Text += codepoint;
            }
        }
        // Units do not cross runs, so a word coloured in two parts can be broken between them.
        flush();
    }
    return units;
}

std::string TrimTrailingSpaces(std::string text) {
    // For text made of spaces alone the search gives npos, and npos + 1 wraps to 0, so everything
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int Measure(const MeasureText& measure, const std::string& text) {
    return text.empty() ? 0 : measure(text);
}

// Joins a line's units into one segment per run and measures them. A line cut by wrapping loses the
// spaces at its end; elsewhere they are kept, so that a right-aligned label ends with its space.
TextLine BuildLine(const std::vector<TextRun>& runs, const std::vector<Unit>& units,
                   const MeasureText& measure, bool wrapped) {
    TextLine line;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The empty check comes first, so units[i - 1] is not read for the first unit.
        if (line.m_Segments.empty() || units[i - 1].m_Run != units[i].m_Run)
            line.m_Segments.push_back({"", runs[units[i].m_Run].m_Color, 0, 0});
        line.m_Segments.back().m_Text += units[i].m_Text;
    }
    if (wrapped && !line.m_Segments.empty())
        line.m_Segments.back().m_Text = TrimTrailingSpaces(line.m_Segments.back().m_Text);
    for (auto& segment : line.m_Segments) {
        segment.m_X = line.m_Width;
        // The joined text is measured as a whole rather than by adding up its units, since a font
        // may space joined text differently. Each segment starts where the widths before it end.
        segment.m_Width = Measure(measure, segment.m_Text);
        line.m_Width += segment.m_Width;
    }
    return line;
}

} // namespace

std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, int wrapWidth,
                                 const MeasureText& measure) {
    std::vector<TextLine> lines;
    const std::vector<Unit> units = SplitUnits(runs);
    if (units.empty())
        return lines;
    std::vector<Unit> current;
    int width = 0;
    for (const Unit& unit : units) {
        if (unit.m_LineBreak) {
            // Two breaks in a row build a line from no units, which keeps a blank line with no
            // segments and width 0.
            lines.push_back(BuildLine(runs, current, measure, false));
            current.clear();
            width = 0;
            continue;
        }
        // Trailing spaces do not count when testing the fit, but do count once more text follows.
        // At 10 per character and a wrap width of 50, "aa " takes 30 and "bb " adds a visible 20,
        // so it stays. The width is then 60, and the next word wraps.
        const int visible = Measure(measure, TrimTrailingSpaces(unit.m_Text));
        // A wrap width of zero or less turns wrapping off. A unit wider than the limit is placed
        // on an empty line and overflows, as it cannot be split.
        if (wrapWidth > 0 && !current.empty() && width + visible > wrapWidth) {
            lines.push_back(BuildLine(runs, current, measure, true));
            current.clear();
            width = 0;
        }
        current.push_back(unit);
        width += Measure(measure, unit.m_Text);
    }
    // The last line is added even when empty, so "a\n" gives two lines.
    lines.push_back(BuildLine(runs, current, measure, false));
    return lines;
}

} // namespace engine
