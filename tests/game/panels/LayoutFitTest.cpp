#include "bus/KeptNames.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "meta/UIGenius.h"
#include "services/RunState.h"
#include "tests/game/panels/PanelFixture.h"
#include "ui/LevelUpNotice.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Where the texts land, measured in the game's own typeface: each stays on its plate and clear of its
// neighbours, with the longest names and figures the game shows, in both languages, on 9:16 screens of
// two sizes and a taller one. Sizes are canvas units; at the reference width a unit is a pixel.
namespace {

struct Box {
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Bottom = 0.0f;
    float m_Top = 0.0f;
};

std::string Describe(const Box& box) {
    std::ostringstream text;
    text << "[" << box.m_Left << ".." << box.m_Right << " x " << box.m_Bottom << ".." << box.m_Top << "]";
    return text.str();
}

// The typeface the window draws with, opened once; null where the system has none.
engine::FontLibrary* Fonts() {
    static const std::unique_ptr<engine::FontLibrary> fonts = []() -> std::unique_ptr<engine::FontLibrary> {
        if (TTF_WasInit() == 0 && TTF_Init() != 0)
            return nullptr;
        try {
            return std::make_unique<engine::FontLibrary>();
        } catch (const std::runtime_error&) {
            return nullptr;
        }
    }();
    return fonts.get();
}

// A world length in canvas units.
float Canvas(float world) {
    return world * engine::Camera::CanvasUnitsPerWorldUnit;
}

Box RectBox(const engine::GameObject& object) {
    const engine::Vec3 centre{Canvas(object.Position().x), Canvas(object.Position().y), 0.0f};
    const engine::Vec3 scale{Canvas(object.LossyScale().x), Canvas(object.LossyScale().y), 0.0f};
    const engine::Vec2 size = object.GetComponent<engine::RectTransform>()->Size();
    const float halfWidth = std::fabs(size.x * scale.x) / 2.0f;
    const float halfHeight = std::fabs(size.y * scale.y) / 2.0f;
    return {centre.x - halfWidth, centre.x + halfWidth, centre.y - halfHeight, centre.y + halfHeight};
}

// A label's lines as the window lays them out: wrapped at its rectangle unless it shrinks to fit.
struct Lettering {
    std::vector<engine::TextLine> m_Lines;
    float m_Width = 0.0f;
    float m_Pixels = 0.0f;
};

Lettering LayOut(const engine::Text& text, float pixels, float wrapWidth) {
    TTF_Font* font = Fonts()->Font(static_cast<int>(std::lround(pixels)));
    TTF_SetFontStyle(font, text.Bold() ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, 0);
    const auto measure = [font](const std::string& piece) {
        int width = 0;
        TTF_SizeUTF8(font, piece.c_str(), &width, nullptr);
        return width;
    };
    Lettering lettering;
    lettering.m_Lines =
        engine::LayOutText(engine::Text::ParseRichText(text.GetText()), static_cast<int>(wrapWidth), measure);
    for (const engine::TextLine& line : lettering.m_Lines)
        lettering.m_Width = std::max(lettering.m_Width, static_cast<float>(line.m_Width));
    if (text.HasOutline())
        lettering.m_Width += 2.0f * static_cast<float>(engine::OutlinePixels(static_cast<int>(pixels)));
    lettering.m_Pixels = pixels;
    return lettering;
}

Lettering LetteringOf(const engine::GameObject& object) {
    const auto& text = *object.GetComponent<engine::Text>();
    const Box rect = RectBox(object);
    const float width = rect.m_Right - rect.m_Left;
    const float pixels = text.FontSize() * std::fabs(Canvas(object.LossyScale().y));
    Lettering lettering = LayOut(text, pixels, text.ShrinksToFit() ? 0.0f : width);
    if (text.ShrinksToFit() && lettering.m_Width > width)
        lettering = LayOut(text, pixels * width / lettering.m_Width, 0.0f);
    return lettering;
}

// The area a label's letters cover: the lines' width placed by its alignment, one em a line, centred
// on its rectangle's height.
Box InkBox(const engine::GameObject& object) {
    const auto& text = *object.GetComponent<engine::Text>();
    const Box rect = RectBox(object);
    const Lettering lettering = LetteringOf(object);
    const float height = lettering.m_Pixels * static_cast<float>(lettering.m_Lines.size());
    const float middle = (rect.m_Bottom + rect.m_Top) / 2.0f;
    float left = (rect.m_Left + rect.m_Right - lettering.m_Width) / 2.0f;
    if (text.Align() == engine::TextAlign::Left)
        left = rect.m_Left;
    else if (text.Align() == engine::TextAlign::Right)
        left = rect.m_Right - lettering.m_Width;
    return {left, left + lettering.m_Width, middle - height / 2.0f, middle + height / 2.0f};
}

void Traverse(const engine::GameObject& object, std::vector<const engine::GameObject*>& order) {
    order.push_back(&object);
    for (const auto& child : object.Children())
        Traverse(*child, order);
}

// Where the object comes in the drawing order: the tree depth first, each object before its children.
std::ptrdiff_t DrawIndex(const engine::GameObject& object) {
    std::vector<const engine::GameObject*> order;
    for (const auto& root : engine::World::Get().Roots())
        Traverse(*root, order);
    return std::find(order.begin(), order.end(), &object) - order.begin();
}

bool Inside(const Box& inner, const Box& outer) {
    return inner.m_Left >= outer.m_Left && inner.m_Right <= outer.m_Right &&
           inner.m_Bottom >= outer.m_Bottom && inner.m_Top <= outer.m_Top;
}

bool Apart(const Box& a, const Box& b) {
    return a.m_Right <= b.m_Left || b.m_Right <= a.m_Left || a.m_Top <= b.m_Bottom || b.m_Top <= a.m_Bottom;
}

struct LayoutCase {
    int m_Width;
    int m_Height;
    Language m_Language;
};

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
    return std::to_string(info.param.m_Width) + "x" + std::to_string(info.param.m_Height) +
           (info.param.m_Language == Language::Chinese ? "Chinese" : "English");
}

// A late farm: every pasture open, the first at its top level, the second at its last reset, a deep
// warehouse and a high income multiplier.
class LayoutFitTest : public PanelFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    LayoutFitTest() {
        m_Open = 15;
        m_AutoStart = Fonts() != nullptr;
    }

    void SetUp() override {
        PanelFixture::SetUp();
        if (Fonts() == nullptr)
            GTEST_SKIP() << "no font with Chinese glyphs on this system";
    }

    void PrepareDevice(engine::Platform& platform) override {
        platform.SetScreenSize(GetParam().m_Width, GetParam().m_Height);
    }

    void PrepareStore(engine::SaveStore& store) override {
        PanelFixture::PrepareStore(store);
        store.Save("IsChinese", GetParam().m_Language == Language::Chinese);
        store.Save("GameLevel", std::int32_t{70});
        store.Save("Gems", 88888.0);
        store.Save("AllResetNum", std::int32_t{12});
        store.Save("AreaResetLevel2", std::int32_t{3});
        store.Save("WoolNum", 1.44e17);
    }

    engine::GameObject& At(const std::string& path) const {
        engine::GameObject* object = Find(path);
        if (object == nullptr)
            throw std::runtime_error("no object " + path);
        return *object;
    }

    std::string TextAt(const std::string& path) const {
        return engine::Text::PlainText(At(path).GetComponent<engine::Text>()->GetText());
    }

    // The label's letters lie on the plate.
    void ExpectOn(const std::string& label, const std::string& plate) const {
        const Box ink = InkBox(At(label));
        const Box rect = RectBox(At(plate));
        EXPECT_TRUE(Inside(ink, rect)) << label << " \"" << TextAt(label) << "\" " << Describe(ink)
                                       << " leaves " << plate << " " << Describe(rect);
    }

    // Two parts, each a label's letters or a picture's rectangle, do not meet.
    void ExpectApart(const std::string& a, const std::string& b) const {
        const Box first = Covered(a);
        const Box second = Covered(b);
        EXPECT_TRUE(Apart(first, second))
            << a << " " << Describe(first) << " meets " << b << " " << Describe(second);
    }

    // The label's letters sit in the middle of the part, within a unit or two.
    void ExpectCentred(const std::string& label, const std::string& part) const {
        const Box ink = InkBox(At(label));
        const Box rect = RectBox(At(part));
        const float offset = (ink.m_Left + ink.m_Right - rect.m_Left - rect.m_Right) / 2.0f;
        EXPECT_LE(std::fabs(offset), 2.0f)
            << label << " \"" << TextAt(label) << "\" sits " << offset << " units off the middle of " << part;
    }

    Box Covered(const std::string& path) const {
        const engine::GameObject& object = At(path);
        return object.GetComponent<engine::Text>() ? InkBox(object) : RectBox(object);
    }

    // A label that breaks into lines does not end on a line of one word or one amount (a Chinese line
    // of one character counts as one word).
    void ExpectNoLoneLastWord(const std::string& label) const {
        const Lettering lettering = LetteringOf(At(label));
        if (lettering.m_Lines.size() < 2)
            return;
        std::string last;
        for (const engine::TextSegment& segment : lettering.m_Lines.back().m_Segments)
            last += segment.m_Text;
        const auto start = last.find_first_not_of(' ');
        const auto end = last.find_last_not_of(' ');
        const std::string line = start == std::string::npos ? "" : last.substr(start, end - start + 1);
        const auto wide = std::count_if(line.begin(), line.end(),
                                        [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
        EXPECT_TRUE(line.find(' ') != std::string::npos || wide > 1)
            << label << " \"" << TextAt(label) << "\" ends on a line of its own: \"" << line << "\"";
    }

    void Open(const std::string& button) {
        Tap(button);
        Settle();
    }
};

TEST_P(LayoutFitTest, FarmSignsButtonsAndTopBarKeepTheirTextsOnTheirPlates) {
    Saver::SetAreaLevel(1, static_cast<int>(Saver::GetAreaData(1).size()));
    Saver::SetAreaLevel(2, static_cast<int>(Saver::GetAreaData(2).size()));
    RestartGame();
    Settle();
    for (int id = 1; id <= 15; ++id) {
        const std::string other = "MenuCanvas/UIBG//Area" + std::to_string(id) + "/other/";
        ExpectOn(other + "txt_name", other + "img_sign");
        ExpectOn(other + "txt_phases", other + "img_sign");
        ExpectApart(other + "txt_phases", other + "txt_name");
        ExpectOn(other + "btn_upgrade/txt_upgrade", other + "btn_upgrade");
    }
    ExpectCentred("MenuCanvas/UIBG//Area1/other/btn_upgrade/txt_upgrade",
                  "MenuCanvas/UIBG//Area1/other/btn_upgrade");
    const std::string page = "MenuCanvas/UIBG/SellPage/";
    ExpectOn(page + "txt_woolNum", page + "img_stockPlate");
    ExpectApart(page + "img_stockPlate", page + "img_warehouse");
    ExpectApart(page + "txt_woolNum", page + "img_stock");
    const std::string bar = "MenuCanvas/UITop/plane/";
    ExpectOn(bar + "img_levelBadge/txt_Level", bar + "img_levelBadge");
    ExpectApart(bar + "btn_upgrade/txt_upgrade", bar + "btn_upgrade");
    const std::string income = "MenuCanvas/UITop/REV";
    ASSERT_TRUE(Shown(income)) << "a farm with resets shows its income multiplier";
    ExpectOn(income + "/txt_yield", income);
    ExpectOn(income + "/txt_buff", income);
    ExpectApart(income + "/txt_yield", income + "/txt_buff");
    ExpectApart(income, page + "btn_upgrade");
    ExpectApart(income, "MenuCanvas/CoinBar");
    ExpectApart(income, bar + "btn_upgrade/txt_upgrade");
    ExpectOn("MenuCanvas/CoinBar/txt_coin", "MenuCanvas/CoinBar");
    const engine::GameObject* truck = At("MenuCanvas/UIBG/TruckStartPos").Child(0);
    ASSERT_NE(truck, nullptr) << "the truck is on the road";
    for (const std::string& control : {page + "img_stockPlate", page + "txt_woolNum", page + "btn_SpeedUp",
                                       page + "btn_upgrade", bar + "btn_speedUp", std::string(income)})
        EXPECT_LT(DrawIndex(*truck), DrawIndex(At(control))) << "the truck is drawn over " << control;
}

TEST_P(LayoutFitTest, PanelsKeepTheirTextsOnTheirPlatesAndApart) {
    Saver::SetAreaLevel(1, static_cast<int>(Saver::GetAreaData(1).size()));
    RestartGame();
    Settle();

    Open("MenuCanvas//Area1//btn_upgrade");
    const std::string plane = "MenuCanvas/UpgradePlane/Plane/";
    ExpectOn(plane + "img_badge/txt_level", plane + "img_badge");
    ExpectOn(plane + "btn_price/txt_upgradePirce", plane + "btn_price");
    ExpectCentred(plane + "btn_price/txt_upgradePirce", plane + "btn_price");
    Tap("MenuCanvas/UpgradePlane//btn_close");
    Settle();

    Open("MenuCanvas/UITop//btn_SignIn");
    for (int day = 0; day < 7; ++day) {
        const std::string card = "MenuCanvas/UISignIn//day[" + std::to_string(day) + "]";
        ExpectOn(card + "/txt_days", card);
        ExpectOn(card + "/txt_awards", card);
    }
    Tap("MenuCanvas/UISignIn//btn_Hide");
    Settle();

    Popup().ShowOffLineAwardPlane(1.23e17);
    Settle();
    const std::string award = "MenuCanvas/Off_LineAward/Plane/";
    ExpectNoLoneLastWord(award + "txt_awardInfo");
    ExpectOn(award + "txt_awardInfo", "MenuCanvas/Off_LineAward/Plane");
    ExpectOn(award + "img_award/txt_freeAwardNum", award + "img_award");
    ExpectApart(award + "img_award/txt_freeAwardNum", award + "img_award/img_coin");
    Tap("MenuCanvas/Off_LineAward//btn_GetFreeOffLineAward");
    Settle();

    Store().Save("AreaUnlockCount", std::int32_t{3});
    RestartGame();
    for (int id = 4; id <= 6; ++id) {
        const std::string mask = "MenuCanvas/UIBG//Area" + std::to_string(id) + "/mask";
        // The cover's plaque: 540 x 230 of its picture's 880 x 540, at its centre.
        const Box cover = RectBox(At(mask));
        const float halfWidth = (cover.m_Right - cover.m_Left) * 540.0f / 880.0f / 2.0f;
        const float halfHeight = (cover.m_Top - cover.m_Bottom) * 230.0f / 540.0f / 2.0f;
        const float middleX = (cover.m_Left + cover.m_Right) / 2.0f;
        const float middleY = (cover.m_Bottom + cover.m_Top) / 2.0f;
        const Box plaque{middleX - halfWidth, middleX + halfWidth, middleY - halfHeight,
                         middleY + halfHeight};
        for (const char* line : {"txt_area", "txt_reach", "txt_level", "txt_lockInfo"}) {
            const Box ink = InkBox(At(mask + "/" + line));
            EXPECT_TRUE(Inside(ink, plaque))
                << mask << "/" << line << " \"" << TextAt(mask + "/" + line) << "\" " << Describe(ink)
                << " leaves the plaque " << Describe(plaque);
        }
        ExpectApart(mask + "/txt_area", mask + "/txt_reach");
        ExpectCentred(mask + "/txt_area", mask);
    }
    Popup().UnlockSheep();
    Settle();
    const std::string unlock = "MenuCanvas/NulockSheep/Plane/";
    ExpectOn(unlock + "txt_info", "MenuCanvas/NulockSheep/Plane");
    ExpectApart(unlock + "txt_info", unlock + "btn_CloseUnlockSheep");
    ExpectApart(unlock + "txt_info", unlock + "img_sheep");
}

// The level-up notice with a plain level, a level with gems, and each sheep it can unlock.
TEST_P(LayoutFitTest, LevelUpNoticeKeepsItsBadgeUnlockLineAndAwardApart) {
    engine::GameObject& panel = At("MenuCanvas/UprgadeSrue");
    auto& notice = *panel.GetComponent<LevelUpNotice>();
    const std::string plane = "MenuCanvas/UprgadeSrue/Plane/";
    const auto expectAwardClear = [&] {
        ExpectOn(plane + "txt_awardNum", "MenuCanvas/UprgadeSrue/Plane");
        ExpectApart(plane + "txt_awardNum", plane + "img_coins");
        ExpectApart(plane + "txt_unlockInfo", plane + "img_coins");
    };
    panel.SetActive(true);
    for (const int level : {9, 69}) {
        notice.Show(level, false);
        SCOPED_TRACE("level " + std::to_string(level));
        ExpectOn(plane + "img_uprgade/txt_badgeLevel", plane + "img_uprgade");
        ExpectApart(plane + "txt_unlockInfo", plane + "img_uprgade");
        expectAwardClear();
    }
    for (int pastures = 2; pastures <= 15; ++pastures) {
        Saver::SetAreaUnlockCount(pastures);
        notice.Show(10 + pastures, true);
        SCOPED_TRACE("unlocking pasture " + std::to_string(pastures));
        const std::string unlocked = plane + KeptNames::UnlockedSheepTextName;
        ExpectOn(unlocked, "MenuCanvas/UprgadeSrue/Plane");
        ExpectApart(unlocked, plane + "img_under");
        ExpectApart(unlocked, plane + "img_coins");
        ExpectApart(unlocked, plane + "txt_awardNum");
        ExpectApart(plane + "txt_unlockInfo", plane + "img_under");
        expectAwardClear();
    }
}

TEST_P(LayoutFitTest, EveryTalentsDescriptionFitsItsPanelWithoutALoneAmount) {
    Open("MenuCanvas/UITop//btn_Genius");
    auto& talents = *Find("MenuCanvas/UIGenius")->GetComponent<UIGenius>();
    const std::string detail = std::string("MenuCanvas/UIGenius/Plane/") + KeptNames::TalentUpgradePanelName;
    const std::string info = detail + "/" + KeptNames::TalentUpgradeInfoName;
    for (int level = 0; level <= UIGenius::MaxLevel; ++level) {
        for (int id = 0; id < UIGenius::GeniusCount; ++id) {
            Store().Save("GeniusLevel" + std::to_string(id), std::int32_t{level});
            talents.OnClickGenius(id);
            SCOPED_TRACE("talent " + std::to_string(id) + " at level " + std::to_string(level));
            ExpectNoLoneLastWord(info);
            ExpectOn(info, detail);
            ExpectApart(info, detail + "/" + KeptNames::TalentUpgradeButtonName);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutFitTest,
    ::testing::Values(LayoutCase{720, 1280, Language::English}, LayoutCase{720, 1280, Language::Chinese},
                      LayoutCase{1080, 1920, Language::English}, LayoutCase{1080, 1920, Language::Chinese},
                      LayoutCase{1080, 2160, Language::English}, LayoutCase{1080, 2160, Language::Chinese}),
    CaseName);

} // namespace
