#include "engine/ui/RectTransform.h"
#include "tests/game/panels/PanelFixture.h"
#include "ui/GuideHighlightMask.h"

namespace {

constexpr const char* WarehouseButton = "MenuCanvas/UIBG//SellPage/btn_upgrade";
constexpr const char* SettingButton = "MenuCanvas/UITop//btn_Setting";

// The guide's veil over the started farm, with its hole over one control.
class GuideMaskTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        m_Veil = Find("MenuCanvas/UIGuide/GuideHighlightMask");
        ASSERT_NE(m_Veil, nullptr);
        m_Veil->SetActive(true);
    }

    GuideHighlightMask& Mask() const { return *m_Veil->GetComponent<GuideHighlightMask>(); }

    void HoleOver(const std::string& path) { Mask().Arrow->Object().SetPosition(Find(path)->Position()); }

    // A real touch, down and up, at the centre of the object at `path`.
    void TouchAt(const std::string& path) {
        const engine::Vec3 centre = Find(path)->Position();
        engine::Input::Get().TouchDown({centre.x, centre.y});
        engine::Input::Get().TouchUp({centre.x, centre.y});
    }

    engine::GameObject* m_Veil = nullptr;
};

TEST_F(GuideMaskTest, TouchInTheHoleReachesTheControlBeneathAndElsewhereIsSwallowed) {
    HoleOver(WarehouseButton);
    TouchAt(SettingButton);
    EXPECT_FALSE(Shown("MenuCanvas/Setting")) << "the veil takes a touch outside its hole";
    const engine::Vec3 outside = Find(SettingButton)->Position();
    EXPECT_EQ(engine::Input::Raycast({outside.x, outside.y}), m_Veil);
    TouchAt(WarehouseButton);
    EXPECT_TRUE(Shown("MenuCanvas/Sell_Uprgade")) << "the touch in the hole opens the warehouse panel";
}

TEST_F(GuideMaskTest, HoleFollowsTheArrowWhenItMovesOrGrows) {
    HoleOver(WarehouseButton);
    HoleOver(SettingButton);
    TouchAt(WarehouseButton);
    EXPECT_FALSE(Shown("MenuCanvas/Sell_Uprgade"));
    TouchAt(SettingButton);
    EXPECT_TRUE(Shown("MenuCanvas/Setting"));
    Tap("MenuCanvas/Setting//btn_SettingClose");

    Mask().Arrow->SetSize({1.0f, 1.0f});
    const engine::Vec3 centre = Find(SettingButton)->Position();
    const engine::Vec2 edge{centre.x + 0.3f, centre.y};
    EXPECT_EQ(engine::Input::Raycast(edge), m_Veil) << "a shrunken hole takes the touch beside it";
    Mask().Arrow->SetSize({2000.0f, 3000.0f});
    TouchAt(WarehouseButton);
    EXPECT_TRUE(Shown("MenuCanvas/Sell_Uprgade")) << "a hole over everything blocks nothing";
}

} // namespace
