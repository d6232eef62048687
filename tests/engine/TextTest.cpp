/*
 * Checks how Text cuts a string with colour tags into runs, and how it drops those tags for plain
 * text. Both follow one rule: a tag counts only when its value can be read and it has a partner,
 * and anything else stays in the text as written. The cases are a table of input and expected
 * runs, and a failure prints the runs that came out.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using engine::Color;
using engine::Text;
using engine::TextRun;

namespace {

constexpr Color Red{0xD9, 0x41, 0x32, 0xFF};

struct RichCase {
    std::string m_Name;
    std::string m_Text;
    std::vector<TextRun> m_Runs;
};

// A run without a colour equals only another without one; no colour is not the same as white.
bool SameRuns(const std::vector<TextRun>& a, const std::vector<TextRun>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].m_Text != b[i].m_Text || a[i].m_Color != b[i].m_Color)
            return false;
    return true;
}

// Writes runs for a failure message: red text x becomes [x @217,65,50,255], and a run without a
// colour has no @ part.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string text;
    for (const auto& run : runs) {
        text += "[" + run.m_Text;
        if (run.m_Color)
            text += " @" + std::to_string(run.m_Color->r) + "," + std::to_string(run.m_Color->g) + "," +
                    std::to_string(run.m_Color->b) + "," + std::to_string(run.m_Color->a);
        text += "]";
    }
    return text;
}

TEST(TextTest, ParseRichTextCutsRunsAtColourTags) {
    // A closing tag belongs to the nearest open one, so in "one of two closed" blue is matched and
    // the red tag stays as text. In "nested" the outer colour returns after the inner tag closes.
    // Short hex doubles each digit, so #f00 is 255, 0, 0, and a missing alpha means 255. When an
    // opening tag is refused, its closing tag stays in the text too.
    const std::vector<RichCase> cases{
        {"plain", "Lv.12", {{"Lv.12", std::nullopt}}},
        {"empty", "", {}},
        {"reset tip",
         "Reset the sheepcote back to level 1\n<color=#D94132>Double wool</color>  Revenues "
         "<color=#D94132>+20%</color>",
         {{"Reset the sheepcote back to level 1\n", std::nullopt},
          {"Double wool", Red},
          {"  Revenues ", std::nullopt},
          {"+20%", Red}}},
        {"talent", "产量+ 0%<color=#D94132>  >>+5%</color>", {{"产量+ 0%", std::nullopt}, {"  >>+5%", Red}}},
        {"lower-case hex with alpha", "<color=#d9413280>x</color>", {{"x", Color{0xD9, 0x41, 0x32, 0x80}}}},
        {"short hex", "<color=#f00>x</color>", {{"x", Color{255, 0, 0, 255}}}},
        {"named",
         "<color=yellow>x</color><color=\"red\">y</color>",
         {{"x", Color{255, 255, 0, 255}}, {"y", Color{255, 0, 0, 255}}}},
        {"unknown name", "<color=woolly>x</color>", {{"<color=woolly>x</color>", std::nullopt}}},
        {"nested",
         "<color=red>a<color=#0000FF>b</color>c</color>",
         {{"a", Color{255, 0, 0, 255}}, {"b", Color{0, 0, 255, 255}}, {"c", Color{255, 0, 0, 255}}}},
        {"unclosed", "<color=#D94132>open", {{"<color=#D94132>open", std::nullopt}}},
        {"stray close", "a</color>b", {{"a</color>b", std::nullopt}}},
        {"bad value", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt}}},
        {"no end of tag", "<color=#D94132 x", {{"<color=#D94132 x", std::nullopt}}},
        {"other tags", "<b>bold</b> 1<2", {{"<b>bold</b> 1<2", std::nullopt}}},
        {"one of two closed",
         "<color=red>a<color=blue>b</color>",
         {{"<color=red>a", std::nullopt}, {"b", Color{0, 0, 255, 255}}}},
    };
    for (const auto& c : cases) {
        const auto runs = Text::ParseRichText(c.m_Text);
        EXPECT_TRUE(SameRuns(runs, c.m_Runs)) << c.m_Name << ": " << Describe(runs);
    }
}

TEST(TextTest, PlainTextDropsOnlyWellFormedTags) {
    EXPECT_EQ(Text::PlainText("羊毛产量<color=#D94132>翻倍</color> 出售收益<color=#D94132>+20%</color>"),
              "羊毛产量翻倍 出售收益+20%");
    EXPECT_EQ(Text::PlainText("<color=#D94132>open"), "<color=#D94132>open");
    // Brackets that touch a tag do not spoil it: taking out the two tags leaves the first <, then
    // >x, then the last >.
    EXPECT_EQ(Text::PlainText("<<color=red>>x</color>>"), "<>x>");
}

} // namespace
