#include "tests/game/panels/PanelFixture.h"

namespace {

constexpr const char* Offline = "MenuCanvas/Off_LineAward";

class PopupAnimationTest : public PanelFixture {
protected:
    float PlaneScale(const std::string& panel) const { return Find(panel + "/Plane")->LocalScale().x; }
};

TEST_F(PopupAnimationTest, PanelPopsUpFromNothingAfterATenthOfASecond) {
    MVC::SendEvent(Consts::E_UIOffLineAward, 100.0);
    EXPECT_TRUE(Shown(Offline));
    EXPECT_EQ(PlaneScale(Offline), 0.0f);
    Wait(0.08f);
    EXPECT_EQ(PlaneScale(Offline), 0.0f) << "the growth waits 0.1 s";
    Wait(0.14f);
    EXPECT_FLOAT_EQ(PlaneScale(Offline), 1.0f);
    EXPECT_FLOAT_EQ(Find(Offline)->LocalScale().x, 1.0f) << "only the content is scaled";
}

TEST_F(PopupAnimationTest, ClosedPanelShrinksAwayBeforeItHidesAndReopensFromNothing) {
    MVC::SendEvent(Consts::E_UIOffLineAward, 100.0);
    Wait(0.3f);
    Tap(std::string(Offline) + "//btn_GetFreeOffLineAward");
    Wait(0.2f);
    EXPECT_TRUE(Shown(Offline));
    EXPECT_GT(PlaneScale(Offline), 0.0f);
    Wait(0.12f);
    EXPECT_FALSE(Shown(Offline)) << "hidden once 0.1 s and the 0.2 s shrink have run";
    EXPECT_EQ(PlaneScale(Offline), 0.0f);

    MVC::SendEvent(Consts::E_UIOffLineAward, 100.0);
    EXPECT_EQ(PlaneScale(Offline), 0.0f);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(PlaneScale(Offline), 1.0f);
}

TEST_F(PopupAnimationTest, PanelHiddenAtOnceKeepsItsContentAndStillPopsUpNextTime) {
    OpenPasturePanel(1);
    Wait(0.3f);
    Tap("MenuCanvas/UpgradePlane/Plane/btn_close");
    EXPECT_FALSE(Shown(Upgrade));
    EXPECT_FLOAT_EQ(PlaneScale(Upgrade), 1.0f);
    OpenPasturePanel(1);
    EXPECT_EQ(PlaneScale(Upgrade), 0.0f);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(PlaneScale(Upgrade), 1.0f);
}

} // namespace
