#include "economy/NumberHelper.h"
#include "tests/game/panels/PanelFixture.h"

namespace {

constexpr const char* Panel = "MenuCanvas/Off_LineAward";
constexpr const char* Claim = "MenuCanvas/Off_LineAward//btn_GetFreeOffLineAward";

std::string Part(const std::string& name) {
    return std::string("MenuCanvas/Off_LineAward//") + name;
}

// A farm whose first pasture is at its top level, so that an absence earns something.
class OffLineAwardTest : public PanelFixture {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        PanelFixture::PrepareStore(store);
        store.Save("AreaLevel1", std::int32_t{5});
        store.Save("SignIsTime", m_SignDue);
        if (!m_SignDue)
            store.Save("FixedUndateTime", std::int64_t{4102444800});
    }

    // Sends the game to the background for `seconds` and brings it back until the award shows.
    void BeAway(double seconds) {
        engine::World::Get().SetPaused(true);
        engine::Platform::Get().AdvanceClock(seconds);
        engine::World::Get().SetPaused(false);
        Wait(1.6f);
    }

    std::vector<std::string> GoldFlights() { return EventsNamed(Consts::E_GoldFlyEffect); }

    bool m_SignDue = false;
};

TEST_F(OffLineAwardTest, AnHourAwayIsShownAndClaimedIntoTheCoins) {
    const double award = Saver::GetOffLineAward(3600);
    ASSERT_GT(award, 0.0);
    BeAway(3600.0);
    ASSERT_TRUE(Shown(Panel));
    EXPECT_EQ(TextOf(Part("txt_freeAwardNum")), "+" + NumberHelper::DoubleToStringScientific(award));
    EXPECT_EQ(TextOf(Part("txt_title")), "Offline Rewards");
    EXPECT_EQ(TextOf(Part("txt_awardInfo")), "Your factory worked for you\nwhen you left!");
    EXPECT_EQ(TextOf(Part("txt_Claim")), "Claim");
    EXPECT_FALSE(Shown(Part("btn_videoOff_Line")));

    const double coins = Saver::GetCoin();
    DrainEvents();
    Tap(Claim);
    const auto flights = GoldFlights();
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].rfind("E_GoldFlyEffect num=" + Amount(award) + " ", 0), 0u) << flights[0];
    Wait(0.25f);
    EXPECT_TRUE(Shown(Panel)) << "the panel shrinks away before it hides";
    Settle();
    EXPECT_FALSE(Shown(Panel));
    EXPECT_EQ(Saver::GetCoin(), coins + award);
}

TEST_F(OffLineAwardTest, ASecondPressWhileThePanelShrinksPaysNothingMore) {
    MVC::Send(Events::UIOffLineAward, {1000.0});
    const double coins = Saver::GetCoin();
    DrainEvents();
    Tap(Claim);
    Wait(0.1f);
    Tap(Claim);
    MVC::Send(Events::VideoLineOffBack);
    EXPECT_EQ(GoldFlights().size(), 1u);
    Settle();
    EXPECT_EQ(Saver::GetCoin(), coins + 1000.0);
}

TEST_F(OffLineAwardTest, AnAwardThatComesWhileAnotherWaitsIsAddedToIt) {
    MVC::Send(Events::UIOffLineAward, {1000.0});
    MVC::Send(Events::UIOffLineAward, {500.0});
    EXPECT_EQ(TextOf(Part("txt_freeAwardNum")), "+1.50K");
    DrainEvents();
    Tap(Claim);
    const auto flights = GoldFlights();
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].rfind("E_GoldFlyEffect num=1500 ", 0), 0u) << flights[0];
}

TEST_F(OffLineAwardTest, VideoRewardPaysThreeTimesFromTheVideoLabel) {
    MVC::Send(Events::UIOffLineAward, {1000.0});
    DrainEvents();
    MVC::Send(Events::VideoLineOffBack);
    const auto flights = GoldFlights();
    ASSERT_EQ(flights.size(), 1u);
    const engine::Vec3 from = Popup().txt_videoAwardNum->Object().Position();
    EXPECT_EQ(flights[0], "E_GoldFlyEffect num=3000 startPos=(" + Amount(from.x) + "," + Amount(from.y) +
                              ") targetPos=(0,0) IsGenius=false");
}

// A game that ends with the award on its panel, closed or killed, shows the same award at the next
// start, pays it once, and starts with no panel after that.
class UnclaimedOffLineAwardTest : public OffLineAwardTest, public ::testing::WithParamInterface<bool> {
protected:
    void EndAndStartAgain() {
        if (GetParam())
            engine::World::Get().Shutdown();
        RestartGame();
    }
};

TEST_P(UnclaimedOffLineAwardTest, ShowsAgainAtTheNextStartAndPaysOnce) {
    const double award = Saver::GetOffLineAward(3600);
    BeAway(3600.0);
    ASSERT_TRUE(Shown(Panel));
    EXPECT_EQ(Saver::GetUnclaimedOffLineAward(), award);

    EndAndStartAgain();
    Wait(1.6f);
    ASSERT_TRUE(Shown(Panel));
    EXPECT_EQ(TextOf(Part("txt_freeAwardNum")), "+" + NumberHelper::DoubleToStringScientific(award))
        << "the absence already paid into the award is not counted again";

    const double coins = Saver::GetCoin();
    Tap(Claim);
    EXPECT_EQ(Saver::GetCoin(), coins + award);
    EXPECT_EQ(Saver::GetUnclaimedOffLineAward(), 0.0);
    Settle();
    EndAndStartAgain();
    Wait(1.6f);
    EXPECT_FALSE(Shown(Panel));
}

INSTANTIATE_TEST_SUITE_P(ClosedOrKilled, UnclaimedOffLineAwardTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Closed" : "Killed"; });

struct SignInCase {
    int m_Open;
    bool m_SignDue;
    bool m_SignInFollows;
};

class OffLineSignInTest : public OffLineAwardTest, public ::testing::WithParamInterface<SignInCase> {
protected:
    OffLineSignInTest() {
        m_Open = GetParam().m_Open;
        m_SignDue = GetParam().m_SignDue;
    }
};

TEST_P(OffLineSignInTest, ClaimOpensTheSignInWhenADailyRewardWaitsOnAGrownFarm) {
    Wait(2.0f);
    MVC::Send(Events::UIOffLineAward, {1000.0});
    DrainEvents();
    Tap(Claim);
    EXPECT_EQ(EventsNamed(Consts::E_UISignIn).size(), GetParam().m_SignInFollows ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Farms, OffLineSignInTest,
                         ::testing::Values(SignInCase{2, true, false}, SignInCase{3, true, true},
                                           SignInCase{3, false, false}));

class UnlockNoticeTest : public PanelFixture {
protected:
    static constexpr const char* Notice = "MenuCanvas/NulockSheep";
};

TEST_F(UnlockNoticeTest, UnlockControlShowsTheNextSheepAndOkScrollsToIt) {
    DrainEvents();
    Tap("MenuCanvas/UIBG//Area2/mask/VideoUnlock");
    ASSERT_TRUE(Shown(Notice));
    EXPECT_EQ(EventsNamed(Consts::E_UnlockArea).size(), 1u);
    EXPECT_EQ(Saver::GetAreaUnlockCount(), 2);
    EXPECT_EQ(Saver::GetAreaVideoUnlockCount(), 1);
    EXPECT_EQ(SpriteOf("MenuCanvas/NulockSheep//img_sheep"), "Sprites/Sheep/sheep2");
    EXPECT_EQ(TextOf("MenuCanvas/NulockSheep//txt_unlockTitle"), "Unlock sheep");
    EXPECT_EQ(TextOf("MenuCanvas/NulockSheep//txt_info"), "Unlock the powerful sheep");
    EXPECT_EQ(TextOf("MenuCanvas/NulockSheep//txt_ok"), "OK");
    engine::GameObject& sheep = Popup().img_sheep->Object();
    EXPECT_EQ(sheep.LocalScale().x, 0.0f) << "the sheep pops in from nothing";
    Wait(0.6f);
    EXPECT_FLOAT_EQ(sheep.LocalScale().x, 1.0f);

    Tap("MenuCanvas/NulockSheep//btn_CloseUnlockSheep");
    EXPECT_FALSE(Shown(Notice)) << "hidden at once";
    EXPECT_EQ(EventsNamed(Consts::E_RollArea).size(), 1u);
}

class ChineseNoticeTest : public OffLineAwardTest {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        OffLineAwardTest::PrepareStore(store);
        store.Save("IsChinese", true);
    }
};

TEST_F(ChineseNoticeTest, NoticesSpeakTheChosenLanguage) {
    MVC::Send(Events::UIOffLineAward, {1000.0});
    EXPECT_EQ(TextOf(Part("txt_title")), "离线奖励");
    EXPECT_EQ(TextOf(Part("txt_awardInfo")), "您不在时，您的工厂不停的在为您工作！");
    EXPECT_EQ(TextOf(Part("txt_Claim")), "领取");
    MVC::Send(Events::VideoUnlockBack);
    EXPECT_EQ(TextOf("MenuCanvas/NulockSheep//txt_unlockTitle"), "解锁羊");
    EXPECT_EQ(TextOf("MenuCanvas/NulockSheep//txt_info"), "解锁强大的绵羊！");
    EXPECT_EQ(TextOf("MenuCanvas/NulockSheep//txt_ok"), "好的");
}

} // namespace
