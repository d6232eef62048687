#include "tests/game/panels/PanelFixture.h"

namespace {

constexpr const char* Offline = "MenuCanvas/Off_LineAward";

class PopupAnimationTest : public PanelFixture {
protected:
    float PlaneScale(const std::string& panel) const { return Find(panel + "/Plane")->LocalScale().x; }
};

TEST_F(PopupAnimationTest, PanelPopsUpFromNothingAfterATenthOfASecond) {
    MVC::Send(Events::UIOffLineAward, {100.0});
    EXPECT_TRUE(Shown(Offline));
    EXPECT_EQ(PlaneScale(Offline), 0.0f);
    Wait(0.08f);
    EXPECT_EQ(PlaneScale(Offline), 0.0f) << "the growth waits 0.1 s";
    Wait(0.14f);
    EXPECT_FLOAT_EQ(PlaneScale(Offline), 1.0f);
    EXPECT_FLOAT_EQ(Find(Offline)->LocalScale().x, 1.0f) << "only the content is scaled";
}

TEST_F(PopupAnimationTest, ClosedPanelShrinksAwayBeforeItHidesAndReopensFromNothing) {
    MVC::Send(Events::UIOffLineAward, {100.0});
    Wait(0.3f);
    Tap(std::string(Offline) + "//btn_GetFreeOffLineAward");
    Wait(0.2f);
    EXPECT_TRUE(Shown(Offline));
    EXPECT_GT(PlaneScale(Offline), 0.0f);
    Wait(0.12f);
    EXPECT_FALSE(Shown(Offline)) << "hidden once 0.1 s and the 0.2 s shrink have run";
    EXPECT_EQ(PlaneScale(Offline), 0.0f);

    MVC::Send(Events::UIOffLineAward, {100.0});
    EXPECT_EQ(PlaneScale(Offline), 0.0f);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(PlaneScale(Offline), 1.0f);
}

// A panel closed with the shrink and opened again before the shrink has run: the old closing must
// neither hide it nor keep pulling its content down.
struct Reopen {
    const char* panel;
    const char* closeControl;
    void (*open)();
};

class PopupReopenTest : public PopupAnimationTest, public ::testing::WithParamInterface<Reopen> {
protected:
    void Open() { GetParam().open(); }
};

TEST_P(PopupReopenTest, ReopeningWhileItShrinksKeepsThePanelOpen) {
    const std::string panel = GetParam().panel;
    Open();
    Wait(0.3f);
    Tap(panel + "//" + GetParam().closeControl);
    Wait(0.2f);
    ASSERT_GT(PlaneScale(panel), 0.0f);
    ASSERT_LT(PlaneScale(panel), 1.0f) << "the shrink is under way";
    Open();
    Wait(0.5f);
    EXPECT_TRUE(Shown(panel)) << "the stale closing hid the reopened panel";
    EXPECT_FLOAT_EQ(PlaneScale(panel), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Panels, PopupReopenTest,
                         ::testing::Values(Reopen{Offline, "btn_GetFreeOffLineAward",
                                                  [] { MVC::Send(Events::UIOffLineAward, {100.0}); }},
                                           Reopen{"MenuCanvas/UISignIn", "btn_Hide",
                                                  [] { MVC::Send(Events::UISignIn); }}));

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
