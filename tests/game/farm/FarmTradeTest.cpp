/*
 * Plays the farm's two ways of earning coins, the truck's sale and the offer shown on a sheep, and
 * compares the wallet, the save, the scene and the event log with the expected outcome. The truck
 * tests put the truck at or just short of a point and run one frame, so a trip needs no long wait.
 * LoadTruck comes before Sell, because a sale is of whatever the truck took on. Log lines are
 * compared whole, so older events are drained before the action under test.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

// The truck's round on a new game: loading at the start, the sale at the selling point, the bursts.
class TruckTradeTest : public FarmFixture {
protected:
    void SetUp() override {
        FarmFixture::SetUp();
        m_Capacity = Saver::GetTruckCapacity(Saver::GetMachineLevel());
        // Drops what the start of the game raised, so that a test's first drain returns only
        // events it caused itself.
        DrainEvents();
    }

    void PlaceTruck(float x) { TheTruck().Object().SetLocalPosition({x, 0.0f, 0.0f}); }

    // Fills the warehouse to `stock` and runs the frame in which the truck is back at its start.
    void LoadTruck(double stock) {
        // The wallet takes a difference, which may be negative: with 220 stored and a stock of 0
        // wanted, this adds -220.
        TheWallet().AddWool(stock - TheWallet().Wool());
        PlaceTruck(Truck::Destination);
        Step();
    }

    // Runs the frame in which the truck passes its selling point.
    void Sell() {
        // One unit short of the point, so that the crossing falls in the single frame run below.
        PlaceTruck(Truck::LoadingPoint - 1.0f);
        DrainEvents();
        Step();
    }

    double m_Capacity = 0.0;
};

TEST_F(TruckTradeTest, LoadsAtMostOneCapacityAndKeepsTheRestStored) {
    struct Case {
        double m_Stock;
        double m_Load;
    };
    const double capacity = m_Capacity;
    // Sell is not called between the cases, yet each expects its own load and not a sum. The last
    // one leaves 220 in the warehouse.
    for (const Case& c :
         {Case{0.0, 0.0}, Case{capacity - 3.0, capacity - 3.0}, Case{capacity + 220.0, capacity}}) {
        LoadTruck(c.m_Stock);
        EXPECT_EQ(TheTruck().CurrVolume(), c.m_Load) << "stock " << c.m_Stock;
        EXPECT_EQ(TheWallet().Wool(), c.m_Stock - c.m_Load) << "stock " << c.m_Stock;
        // The save is checked apart from the wallet, so a load that changes only one of them
        // fails.
        EXPECT_EQ(Saver::GetWoolNum(), c.m_Stock - c.m_Load) << "stock " << c.m_Stock;
        EXPECT_EQ(TheTruck().Object().LocalPosition().x, 0.0f);
    }
}

TEST_F(TruckTradeTest, SalePaysCoinsDoubledInTheBoostAndPlainExperience) {
    // The plain sale has to come first, as nothing here switches the boost off again.
    for (bool doubled : {false, true}) {
        if (doubled)
            MVC::Send(Events::VideoDoubleBack);
        ASSERT_EQ(TheState().IsDoubleYield, doubled);
        LoadTruck(m_Capacity);
        const double sale = Saver::GetSellYield(TheTruck().CurrVolume(), TheState().AllResetNum);
        ASSERT_GT(sale, 0.0);
        Sell();
        const std::vector<std::string> events = DrainEvents();
        // If the sale yields 50, the boosted round expects coinNum=100 but count=50, and the tip
        // below reads "+50 x2", not "+100".
        const std::string coin = "E_UpdateCoin coinNum=" + Amount(doubled ? 2.0 * sale : sale);
        EXPECT_NE(std::find(events.begin(), events.end(), coin), events.end()) << coin;
        const std::string exp = "E_UpdateGameLevel count=" + Amount(sale);
        EXPECT_NE(std::find(events.begin(), events.end(), exp), events.end()) << exp;

        engine::GameObject* tip = Farm().EffectGrid->Find("GetWoolTips");
        ASSERT_NE(tip, nullptr);
        const std::string expected = "+" + Amount(sale) + (doubled ? " x2" : "");
        EXPECT_EQ(tip->Find("txt_Num")->GetComponent<engine::Text>()->GetText(), expected);
        Wait(1.0f);
    }
}

TEST_F(TruckTradeTest, EmptyTruckSellsNothingAndStillRaisesBothEvents) {
    LoadTruck(0.0);
    Sell();
    const std::vector<std::string> events = DrainEvents();
    for (const char* line : {"E_UpdateGameLevel count=0", "E_UpdateCoin coinNum=0"})
        EXPECT_NE(std::find(events.begin(), events.end(), line), events.end()) << line;
    // The truck is put before the point again without a new load, so this crossing belongs to the
    // same trip and must not raise even a sale of zero.
    Sell();
    EXPECT_TRUE(EventsNamed(Consts::E_UpdateCoin).empty()) << "one sale per trip";
}

TEST_F(TruckTradeTest, OneLongStepPastBothPointsSellsOnceThenRestarts) {
    LoadTruck(m_Capacity);
    // Fast enough for one frame to cover the selling point and the end of the track. The truck
    // must stop exactly at Destination, and the restart waits for the next frame.
    TheState().TruckSpeed = 100000.0f;
    DrainEvents();
    Step();
    EXPECT_EQ(TheTruck().Object().LocalPosition().x, Truck::Destination);
    EXPECT_EQ(EventsNamed(Consts::E_UpdateCoin).size(), 1u);
    Step();
    EXPECT_EQ(TheTruck().Object().LocalPosition().x, 0.0f) << "back at the start the frame after";
    EXPECT_FALSE(TheTruck().IsArrive());
}

TEST_F(TruckTradeTest, WarehouseSpeedUpBurstsWithOneSoundPerTwoSeconds) {
    engine::AudioDevice::Get().ClearPlayed();
    engine::GameObject* control = Find("MenuCanvas//SellPage/btn_SpeedUp");
    ASSERT_NE(control, nullptr);
    PlaceTruck(0.0f);
    ASSERT_TRUE(engine::Input::Tap(*control));
    Wait(1.0f);
    ASSERT_TRUE(engine::Input::Tap(*control));
    EXPECT_EQ(EffectsPlayed("truck_speedUp"), 1);
    EXPECT_EQ(TheTruck().Skeleton()->AnimationName(), "strat");
    const float x = TheTruck().Object().LocalPosition().x;
    Wait(1.0f);
    EXPECT_NEAR(TheTruck().Object().LocalPosition().x - x, 3.0f * TheState().TruckSpeed, 3.0f);
    // Now 3.1 s have passed since the first tap and 2.1 s since the second, so the burst is over
    // whichever tap it is counted from.
    Wait(1.1f);
    EXPECT_FALSE(TheTruck().IsSpeedUp);
    EXPECT_EQ(TheTruck().Skeleton()->AnimationName(), "stand");
    ASSERT_TRUE(engine::Input::Tap(*control));
    EXPECT_EQ(EffectsPlayed("truck_speedUp"), 2) << "the sound is free again after 2 s";
}

TEST_F(TruckTradeTest, PressingTheTruckSpeedsItUpSilently) {
    engine::AudioDevice::Get().ClearPlayed();
    ASSERT_TRUE(engine::Input::Tap(TheTruck().Object()));
    EXPECT_TRUE(TheTruck().IsSpeedUp);
    // Unlike the warehouse control, a press on the truck sets the flag but leaves the animation
    // and the sound alone.
    EXPECT_EQ(TheTruck().Skeleton()->AnimationName(), "stand");
    EXPECT_EQ(EffectsPlayed("truck_speedUp"), 0);
}

// A pasture's coin offer, collected by pressing the sheep that shows it.
class CoinSheepTest : public FarmFixture {
protected:
    // Gives the first sheep of pasture 1 with an offer, or null when no offer is out.
    Sheep* SheepWithCoins() {
        for (Sheep* sheep : SheepOf(1))
            if (sheep->IsShowCoins)
                return sheep;
        return nullptr;
    }
};

TEST_F(CoinSheepTest, TapPaysTheSheepCoinsNeverDoubledAndEndsTheGuide) {
    ASSERT_TRUE(TheState().IsFirstEnterGame) << "a new game runs the guide";
    // The boost is on before the offer is collected, so the plain amount paid below shows that it
    // does not reach sheep coins.
    MVC::Send(Events::VideoDoubleBack);
    Wait(2.1f);
    ASSERT_TRUE(TheState().IsDoubleYield);
    Sheep* sheep = SheepWithCoins();
    ASSERT_NE(sheep, nullptr) << "the first offer comes 2 s after the farm is built";
    EXPECT_TRUE(sheep->img_coins->ActiveSelf());
    DrainEvents();
    ASSERT_TRUE(engine::Input::Tap(sheep->Object()));

    const double coins = Saver::GetCoinsInSheep(1);
    // The whole list is compared, so a second payment fails the test as well as a wrong amount.
    EXPECT_EQ(EventsNamed(Consts::E_UpdateCoin),
              (std::vector<std::string>{"E_UpdateCoin coinNum=" + Amount(coins)}));
    EXPECT_FALSE(sheep->img_coins->ActiveSelf());
    EXPECT_FALSE(AreaAt(1).IsShowCoins);
    EXPECT_FALSE(TheState().IsFirstEnterGame);
    EXPECT_FALSE(Saver::GetIsFirstEnterGame());
    Wait(4.9f);
    EXPECT_EQ(SheepWithCoins(), nullptr);
    Wait(0.2f);
    EXPECT_NE(SheepWithCoins(), nullptr) << "the next offer comes 5 s after the last was collected";
}

TEST_F(CoinSheepTest, TapWithoutCoinsKeepsTheGuide) {
    // Stays just under the 2 s at which the first offer comes, so the pressed sheep has nothing to
    // collect.
    Wait(1.9f);
    ASSERT_EQ(SheepWithCoins(), nullptr);
    ASSERT_TRUE(engine::Input::Tap(SheepOf(1).front()->Object()));
    EXPECT_TRUE(TheState().IsFirstEnterGame);
    EXPECT_TRUE(Saver::GetIsFirstEnterGame());
}

} // namespace
