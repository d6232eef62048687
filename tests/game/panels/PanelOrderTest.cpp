#include "bus/KeptNames.h"
#include "engine/input/Input.h"
#include "tests/game/panels/PanelFixture.h"

#include <vector>

// Panels that open on their own, the offline award after a return and the daily sign-in after that
// award is claimed, come in front of the panel the player has open: they are drawn over it and a touch
// on their buttons reaches them, not the panel below.
namespace {

using engine::GameObject;

constexpr const char* Award = "MenuCanvas/Off_LineAward";
constexpr const char* AwardClaim = "MenuCanvas/Off_LineAward//btn_GetFreeOffLineAward";
constexpr const char* SignIn = "MenuCanvas/UISignIn";
constexpr const char* SignInClaim = "MenuCanvas/UISignIn/Plane/btn_get";

// Where an object comes in drawing and touch order: its sibling index at every level from its root.
// The scene is drawn depth first, children in order, so a later place is drawn (and touched) later.
std::vector<int> DrawPlace(const GameObject& object) {
    std::vector<int> place;
    for (const GameObject* step = &object; step != nullptr; step = step->Parent())
        place.insert(place.begin(), step->SiblingIndex());
    return place;
}

struct OpenPanel {
    const char* m_Name;
    // The control the player taps, and the panel it opens.
    const char* m_Button;
    const char* m_Panel;
};

// A farm of three pastures, the first at its top level so that an absence earns something, with the
// talents open; the next sign-in day comes half an hour after the start.
class PanelOrderFixture : public PanelFixture {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        m_Open = 3;
        PanelFixture::PrepareStore(store);
        store.Save("AreaLevel1", std::int32_t{5});
        store.Save("GameLevel", std::int32_t{Consts::UnlockGeniusLevel});
        store.Save("SignIsTime", false);
        store.Save("FixedUndateTime", static_cast<std::int64_t>(StartClock) + 1800);
    }

    // Goes to the background for an hour and comes back until the award has popped up.
    void BeAwayAnHour() {
        engine::World::Get().SetPaused(true);
        engine::Platform::Get().AdvanceClock(3600.0);
        engine::World::Get().SetPaused(false);
        Wait(2.0f);
    }

    // A finger put down and lifted on the middle of the object, hitting whatever is drawn there on top.
    static void Touch(const std::string& path) {
        GameObject* object = engine::FindByPath(path);
        ASSERT_NE(object, nullptr) << path;
        const engine::Vec2 point = object->Position().XY();
        engine::Input::Get().TouchDown(point);
        engine::Input::Get().TouchUp(point);
    }

    // The menu canvas's child drawn last, leaving out the layers kept over every panel.
    GameObject* FrontPanel() const {
        const auto& children = Find("MenuCanvas")->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (!(*child)->KeptInFront())
                return child->get();
        return nullptr;
    }

    void ExpectInFront(const std::string& newest, const std::string& open) {
        EXPECT_EQ(FrontPanel(), Find(newest)) << newest << " is the front panel";
        EXPECT_GT(DrawPlace(*Find(newest)), DrawPlace(*Find(open))) << newest << " is drawn over " << open;
    }
};

class PanelOrderTest : public PanelOrderFixture, public ::testing::WithParamInterface<OpenPanel> {};

TEST_P(PanelOrderTest, TheAwardAndTheSignInComeInFrontOfTheOpenPanelAndTakeTheTouch) {
    const OpenPanel& open = GetParam();
    Tap(open.m_Button);
    Settle();
    ASSERT_TRUE(Shown(open.m_Panel));

    ASSERT_FALSE(Shown(SignIn)) << "no sign-in is due before the absence";
    const double award = Saver::GetOffLineAward(3600);
    BeAwayAnHour();
    ASSERT_TRUE(Shown(Award));
    ASSERT_TRUE(Shown(open.m_Panel)) << "the player's panel stays open under the award";
    ExpectInFront(Award, open.m_Panel);
    const double coins = Saver::GetCoin();
    Touch(AwardClaim);
    EXPECT_EQ(Saver::GetUnclaimedOffLineAward(), 0.0) << "the touch claimed the award";
    Settle();
    EXPECT_EQ(Saver::GetCoin(), coins + award);

    ASSERT_TRUE(Shown(SignIn)) << "the claim opens the waiting sign-in";
    ExpectInFront(SignIn, open.m_Panel);
    Touch(SignInClaim);
    EXPECT_EQ(Saver::GetSignIn(), 1) << "the touch claimed the first day";
    EXPECT_TRUE(Shown(open.m_Panel));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelOrderTest,
    ::testing::Values(
        OpenPanel{"Pasture", "MenuCanvas/UIBG//Area2/other/btn_upgrade", "MenuCanvas/UpgradePlane"},
        OpenPanel{"Warehouse", "MenuCanvas/UIBG//SellPage/btn_upgrade", "MenuCanvas/Sell_Uprgade"},
        OpenPanel{"Settings", "MenuCanvas//btn_Setting", "MenuCanvas/Setting"},
        OpenPanel{"Talents", "MenuCanvas//btn_Genius", "MenuCanvas/UIGenius"}),
    [](const ::testing::TestParamInfo<OpenPanel>& info) { return std::string(info.param.m_Name); });

struct FlightCase {
    const char* m_Name;
    std::int32_t m_Day;
    const char* m_Sprite;
};

// The coins or gems of a sign-in day fly over the sign-in panel, not under it.
class SignInFlightTest : public PanelOrderFixture, public ::testing::WithParamInterface<FlightCase> {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        PanelOrderFixture::PrepareStore(store);
        store.Save("SignIn", GetParam().m_Day);
        store.Save("SignIsTime", true);
    }
};

TEST_P(SignInFlightTest, TheRewardFlightIsDrawnOverTheSignInPanel) {
    MVC::Send(Events::UISignIn);
    Settle();
    Touch(SignInClaim);
    Wait(0.2f);
    const GameObject& flights = *Find(std::string("MenuCanvas/") + KeptNames::EffectGridName);
    ASSERT_GT(flights.ChildCount(), 0) << "the claim sent a flight";
    const GameObject& panel = *Find(SignIn);
    for (const auto& sprite : flights.Children()) {
        EXPECT_EQ(sprite->Name(), GetParam().m_Sprite);
        EXPECT_GT(DrawPlace(*sprite), DrawPlace(panel)) << "a flying sprite is drawn after the sign-in panel";
    }
    Tap("MenuCanvas//btn_Setting");
    EXPECT_GT(DrawPlace(*flights.Child(0)), DrawPlace(*Find("MenuCanvas/Setting")))
        << "a panel opened later stays under the flight";
}

INSTANTIATE_TEST_SUITE_P(Days, SignInFlightTest,
                         ::testing::Values(FlightCase{"CoinDay", 0, "GoldFlyPre"},
                                           FlightCase{"GemDay", 2, "GeniusFlyPre"}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                             return std::string(info.param.m_Name);
                         });

} // namespace
