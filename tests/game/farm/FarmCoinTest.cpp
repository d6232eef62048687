#include "economy/NumberHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

// The coin counter on a new game (100 coins), with the truck parked so that no sale interferes.
class CoinCounterTest : public FarmFixture {
protected:
    void SetUp() override {
        FarmFixture::SetUp();
        TheState().TruckSpeed = 0.0f;
        DrainEvents();
    }

    // The distinct totals the counter shows over `seconds`, with the time of the last change.
    std::vector<double> Watch(float seconds, double* lastChange = nullptr) {
        const double start = Now();
        std::vector<double> shown{Canvas().Coins()};
        for (float t = 0.0f; t < seconds; t += FrameTime) {
            Step();
            if (Canvas().Coins() != shown.back()) {
                shown.push_back(Canvas().Coins());
                if (lastChange)
                    *lastChange = Now() - start;
            }
        }
        return shown;
    }

    static std::vector<double> Counting(double from, std::initializer_list<double> steps) {
        std::vector<double> totals{from};
        for (double step : steps)
            if (step != 0.0)
                totals.push_back(totals.back() + step);
        return totals;
    }
};

TEST_F(CoinCounterTest, GainCountsUpInTenStepsWithTheRestInTheLast) {
    struct Case {
        double m_Gain;
        std::vector<double> m_Shown;
    };
    const Case cases[] = {
        {30.0, Counting(100.0, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3})},
        {25.0, Counting(130.0, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7})},
        {7.0, Counting(155.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 7})},
    };
    for (const Case& c : cases) {
        MVC::Send(Events::UpdateCoin, UpdateCoinArgs{c.m_Gain});
        double lastChange = 0.0;
        EXPECT_EQ(Watch(1.0f, &lastChange), c.m_Shown) << "gain " << c.m_Gain;
        EXPECT_GE(lastChange, 9 * 0.07) << "the last step follows nine waits of 0.07 s, gain " << c.m_Gain;
        EXPECT_LE(lastChange, 0.8) << "gain " << c.m_Gain;
        EXPECT_EQ(Find("MenuCanvas/CoinBar/txt_coin")->GetComponent<engine::Text>()->GetText(),
                  NumberHelper::DoubleToStringScientific(c.m_Shown.back()));
    }
}

TEST_F(CoinCounterTest, GainIsStoredAndAnnouncedTheMomentItArrives) {
    MVC::Send(Events::UpdateCoin, UpdateCoinArgs{25.0});
    EXPECT_EQ(Saver::GetCoin(), 125.0) << "a game ended during the count-up keeps the gain";
    EXPECT_EQ(EventsNamed(Consts::E_CheckUpgrade), (std::vector<std::string>{"E_CheckUprgade 125"}));
    EXPECT_EQ(Canvas().Coins(), 100.0) << "the counter catches up on its own";
}

TEST_F(CoinCounterTest, ExpenseAndZeroChangeCounterAndStoreAtOnce) {
    for (double change : {-40.0, 0.0}) {
        const double before = Saver::GetCoin();
        MVC::Send(Events::UpdateCoin, UpdateCoinArgs{change});
        EXPECT_EQ(Canvas().Coins(), before + change);
        EXPECT_EQ(Saver::GetCoin(), before + change);
        EXPECT_EQ(EventsNamed(Consts::E_CheckUpgrade).size(), 1u) << "change " << change;
    }
}

TEST_F(CoinCounterTest, FlightDuringACountUpLosesNothingOfEither) {
    MVC::Send(Events::UpdateCoin, UpdateCoinArgs{30.0});
    Wait(0.2f);
    ASSERT_GT(Canvas().Coins(), 100.0);
    ASSERT_LT(Canvas().Coins(), 130.0);
    MVC::Send(Events::GoldFlyEffect, GoldFlyArgs{10.0, {0.0f, 0.0f}, {}, false});
    EXPECT_EQ(Saver::GetCoin(), 140.0);
    Wait(3.0f);
    EXPECT_EQ(Canvas().Coins(), 140.0);
    EXPECT_EQ(Saver::GetCoin(), 140.0);
}

TEST_F(CoinCounterTest, CoinFlightFliesAtMostTenCoinsAndCountsUpAfterTheyArrive) {
    engine::AudioDevice::Get().ClearPlayed();
    MVC::Send(Events::GoldFlyEffect, GoldFlyArgs{25.0, {1.0f, -2.0f}, {}, false});
    EXPECT_EQ(Canvas().EffectGrid->ChildCount(), 10);
    Wait(1.1f);
    EXPECT_EQ(Canvas().Coins(), 100.0) << "the counter starts as the first coins arrive";
    Wait(1.5f);
    EXPECT_EQ(Canvas().Coins(), 125.0);
    EXPECT_EQ(EffectsPlayed("conis"), 10);
    EXPECT_EQ(Canvas().EffectGrid->ChildCount(), 0) << "every flying coin is gone";
}

TEST_F(CoinCounterTest, GemFlightCreditsTheGemsAtOnce) {
    MVC::Send(Events::GoldFlyEffect, GoldFlyArgs{5.0, {0.0f, 0.0f}, {1.0f, 1.0f}, true});
    EXPECT_EQ(Canvas().EffectGrid->ChildCount(), 5);
    EXPECT_EQ(Saver::GetGems(), 5.0);
    EXPECT_EQ(Saver::GetCoin(), 100.0);
}

TEST_F(CoinCounterTest, FingerMovesToEachNewParentAndTypeZeroOnlyRemovesIt) {
    engine::GameObject& upgrade = AreaAt(1).btn_upgrade->Object();
    ASSERT_NE(Canvas().Finger(), nullptr) << "a new game points at the first upgrade button";
    EXPECT_EQ(Canvas().Finger()->Parent(), &upgrade);

    engine::GameObject& sheep = SheepOf(1).front()->Object();
    MVC::Send(Events::FingerTips, FingerTipsArgs{1, &sheep});
    Step();
    ASSERT_NE(Canvas().Finger(), nullptr);
    EXPECT_EQ(Canvas().Finger()->Parent(), &sheep);
    EXPECT_EQ(upgrade.Find("Finger"), nullptr);

    MVC::Send(Events::FingerTips, FingerTipsArgs{0, &sheep});
    Step();
    EXPECT_EQ(Canvas().Finger(), nullptr);
    EXPECT_EQ(sheep.Find("Finger"), nullptr);
}

TEST_F(CoinCounterTest, VideoNoticeReplacesTheShownOneAndGoesAfterTwoSeconds) {
    MVC::Send(Events::VideoTips);
    MVC::Send(Events::VideoTips);
    Step();
    EXPECT_EQ(Canvas().VideoTipsEffect->ChildCount(), 1);
    EXPECT_EQ(Canvas().VideoTips()->GetComponentInChildren<engine::Text>()->GetText(), "Video is loading");
    Wait(2.1f);
    EXPECT_EQ(Canvas().VideoTipsEffect->ChildCount(), 0);
    EXPECT_EQ(Canvas().VideoTips(), nullptr);
}

TEST_F(CoinCounterTest, TipWithoutAmountShowsTheMessageAlone) {
    TipsEffectArgs args;
    args.TipsInfo = "Not enough coins";
    MVC::Send(Events::TipsEffect, args);
    engine::GameObject* tip = Canvas().EffectGrid->Find("Tips");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->Find("resItem")->ActiveSelf());
    EXPECT_EQ(tip->Find("txt_tipsInfo")->GetComponent<engine::Text>()->GetText(), "Not enough coins");
}

} // namespace
