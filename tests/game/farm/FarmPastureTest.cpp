/*
 * Plays whole farms from a stored save through events, taps and simulated frames, then compares
 * labels, sheep, stored wool and pool sizes with the data tables. A fixture writes its save in
 * PrepareStore, so the starting levels are chosen there and not in the test body. Upgrades and
 * resets take two events in order: UpdateAreaLevel changes the level, and UpdateAreaInfo then
 * changes the flock. The warehouse tests start the game a second time inside one test, so that
 * what they read back has come through the store.
 */
#include "economy/NumberHelper.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/farm/FarmFixture.h"

#include <cmath>

namespace {

// Pasture 1 starting at a stored level and reset count, with stored coins.
class PastureTest : public FarmFixture {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        store.Save("AreaLevel1", std::int32_t{m_Level});
        store.Save("AreaResetLevel1", std::int32_t{m_Resets});
        if (m_Coins >= 0.0)
            store.Save("Coin", m_Coins);
    }

    // Levels are keyed from 1, so the number of entries is also the top level: five entries run
    // from at(1) to at(5).
    static int TopLevel() { return static_cast<int>(Saver::GetAreaData(1).size()); }

    int m_Level = 1;
    int m_Resets = 0;
    // A negative amount leaves "Coin" out of the save.
    double m_Coins = -1.0;
};

struct CaptionCase {
    // 0 stands for the top level; the fixture's constructor replaces it.
    int m_Level;
    int m_Resets;
    // Added to the first price of 100 to give the stored coins, so -1 stores 99 and -100 stores
    // none.
    double m_CoinsOverPrice;
    const char* m_Caption;
    bool m_Marker;
    bool m_Pressable;
};

class PastureCaptionTest : public PastureTest, public ::testing::WithParamInterface<CaptionCase> {
protected:
    // The level has to be settled here, because PrepareStore reads m_Level before the test body
    // runs. It comes from a constant and not from TopLevel(), so no table is needed this early;
    // the test asserts that the two agree.
    PastureCaptionTest() {
        const CaptionCase& c = GetParam();
        m_Level = c.m_Level > 0 ? c.m_Level : static_cast<int>(DataTopLevel());
        m_Resets = c.m_Resets;
    }
    static std::size_t DataTopLevel() { return 5; }

    // m_Coins stays negative in this fixture, so the base writes no coins and the amount below is
    // the only one stored.
    void PrepareStore(engine::SaveStore& store) override {
        PastureTest::PrepareStore(store);
        store.Save("Coin", 100.0 + GetParam().m_CoinsOverPrice);
    }
};

TEST_P(PastureCaptionTest, CaptionMarkerAndButtonFollowLevelResetsAndCoins) {
    const CaptionCase& c = GetParam();
    Area& area = AreaAt(1);
    ASSERT_EQ(TopLevel(), static_cast<int>(DataTopLevel())) << "the cases are written for 5 levels";
    ASSERT_EQ(Saver::GetAreaData(1).at(1).Price, 100.0) << "the cases are written for a first price of 100";
    EXPECT_EQ(area.txt_upgrade->GetText(), c.m_Caption);
    EXPECT_EQ(area.img_upgrade->ActiveSelf(), c.m_Marker);
    EXPECT_EQ(area.btn_upgrade->Enabled(), c.m_Pressable);
    // The raw case value is compared, so the rows with 0, meaning the top level, expect false.
    EXPECT_EQ(area.IsCanShow, c.m_Level > 0) << "pastures at the top level offer no coins";
}

// With 100 coins the first upgrade is just affordable and the marker shows; with 99 it goes out,
// yet the button stays pressable. At the top level "Reset" needs no coins, and after three resets
// even a billion coins leave "MAX" and a dead button.
INSTANTIATE_TEST_SUITE_P(PastureLevels, PastureCaptionTest,
                         ::testing::Values(CaptionCase{1, 0, 0.0, "Lv 1", true, true},
                                           CaptionCase{1, 0, -1.0, "Lv 1", false, true},
                                           CaptionCase{0, 0, -100.0, "Reset", true, true},
                                           CaptionCase{0, 2, -100.0, "Reset", true, true},
                                           CaptionCase{0, 3, 1.0e9, "MAX", false, false}));

TEST_F(PastureTest, UpgradeAddsTheNewLevelsSheepOnTheNextLanes) {
    Area& area = AreaAt(1);
    MVC::Send(Events::UpdateAreaLevel, UpdateAreaArgs{1, 2, 0});
    EXPECT_EQ(SheepOf(1).size(), 1u) << "the flock changes when the panel closes";
    // Tapping the upgrade button at level 1 leaves this same value, so the line stands in for the
    // tap.
    area.TypeLevel = 1;
    // Clears the events of the start and the level change, so the list below holds only what
    // UpdateAreaInfo causes.
    DrainEvents();
    MVC::Send(Events::UpdateAreaInfo, UpdateAreaArgs{1, 0, 0});
    const int capacity = Saver::GetAreaData(1).at(2).Capacity;
    // One sheep is already walking, so only the difference is spawned: a capacity of 3 would give
    // addCount=2.
    EXPECT_EQ(
        EventsNamed(Consts::E_SpawnSheep),
        (std::vector<std::string>{"E_SpawnSpeep id=1 currCount=1 addCount=" + std::to_string(capacity - 1)}));
    ASSERT_EQ(static_cast<int>(SheepOf(1).size()), capacity);
    EXPECT_EQ(area.txt_upgrade->GetText(), "Lv 2");
}

// A sheep walks at its pasture's pace for the level the pasture has now: an upgrade changes the pace of
// the sheep already on their way.
TEST_F(PastureTest, WalkingSheepTakeUpTheNewPaceOfAnUpgrade) {
    Sheep& sheep = *SheepOf(1).front();
    // The length of the way walked, frame by frame (the way turns).
    const auto walked = [&](float seconds) {
        float length = 0.0f;
        // Rounding keeps the frame count whole: a quotient of 11.99 must give 12 frames, where a
        // plain cast would drop one and shorten the measured walk.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / FrameTime)); ++frame) {
            const engine::Vec2 before = sheep.Object().LocalPosition().XY();
            Step();
            length += engine::Distance(before, sheep.Object().LocalPosition().XY());
        }
        EXPECT_EQ(sheep.State(), SheepState::Wait) << "the sheep is still on its way to the shearing";
        return length;
    };
    // Gives the sheep time to get through its delay and jump, since the level's speed applies to
    // the walk.
    Wait(2.0f);
    const float firstPace = Saver::GetAreaData(1).at(1).Speed;
    EXPECT_NEAR(walked(0.2f), 0.2f * firstPace, 1.0f);

    MVC::Send(Events::UpdateAreaLevel, UpdateAreaArgs{1, 2, 0});
    AreaAt(1).TypeLevel = 1;
    MVC::Send(Events::UpdateAreaInfo, UpdateAreaArgs{1, 0, 0});
    const float secondPace = Saver::GetAreaData(1).at(2).Speed;
    // With equal speeds the checks below would pass even if the sheep kept its old pace.
    ASSERT_NE(secondPace, firstPace);
    EXPECT_NEAR(walked(0.2f), 0.2f * secondPace, 1.0f);
    EXPECT_NEAR(walked(0.2f), 0.2f * secondPace, 1.0f) << "the new pace holds";
}

TEST_F(PastureTest, ResetSendsTheFlockBackFliesAStarAndOffersCoinsAgain) {
    Area& area = AreaAt(1);
    Wait(2.1f);
    ASSERT_TRUE(area.IsShowCoins) << "an offer is out on the old flock";
    // Taken before the reset, because SheepOf names the new flock afterwards.
    const std::vector<Sheep*> oldFlock = SheepOf(1);

    MVC::Send(Events::UpdateAreaLevel, UpdateAreaArgs{1, 1, 1});
    // The second value is 1 for a reset, where the upgrades above send 0.
    MVC::Send(Events::UpdateAreaInfo, UpdateAreaArgs{1, 1, 0});
    EXPECT_EQ(area.img_lawn->GetSprite().m_Path, "Sprites/lawn1");
    EXPECT_NE(area.Object().Find("StarFly"), nullptr);
    Wait(0.2f);
    for (Sheep* sheep : oldFlock)
        EXPECT_FALSE(sheep->Object().ActiveSelf()) << "the old flock is back in the pool";
    EXPECT_EQ(static_cast<int>(SheepOf(1).size()), Saver::GetAreaData(1).at(1).Capacity);
    // By now 1.5 s have passed since the reset: the flying star is gone and the first star is lit
    // in its place.
    Wait(1.3f);
    EXPECT_TRUE(area.Stars[0]->ActiveSelf());
    EXPECT_FALSE(area.Stars[1]->ActiveSelf());
    EXPECT_EQ(area.Object().Find("StarFly"), nullptr);

    Wait(4.0f);
    const std::vector<Sheep*> flock = SheepOf(1);
    // Either flag counts, because an offer made to a sheep that has not landed yet waits until it
    // does.
    EXPECT_TRUE(std::any_of(flock.begin(), flock.end(), [](Sheep* s) {
        return s->IsShowCoins || s->IsWaitShow;
    })) << "the reset pasture offers coins to its new flock";
}

TEST_F(PastureTest, UpgradeButtonAsksForThePanelAndRemembersTheLevel) {
    Area& area = AreaAt(1);
    engine::AudioDevice::Get().ClearPlayed();
    ASSERT_TRUE(engine::Input::Tap(area.btn_upgrade->Object()));
    EXPECT_EQ(area.TypeLevel, 1);
    EXPECT_EQ(EffectsPlayed("button"), 1);
}

// The warehouse stock survives a restart however the game ends.
class WarehouseStockTest : public FarmFixture {
protected:
    // The base must run first, as it sets up the game whose state is changed here. A truck at
    // speed 0 cannot carry wool off to be sold, which keeps the totals fixed.
    void SetUp() override {
        FarmFixture::SetUp();
        TheState().TruckSpeed = 0.0f;
        Step();
    }

    // The old world, the MVC registrations and the templates all go before the new start, so the
    // new game has to take its wool from the store.
    void Restart() {
        engine::World::Reset();
        MVC::Clear();
        engine::Resources::ClearTemplates();
        StartGame();
    }

    std::string ShownStock() const {
        return Find("MenuCanvas//SellPage/txt_woolNum")->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(WarehouseStockTest, ShornWoolIsStoredAtOnceAndShownByTheNextStep) {
    Wait(12.0f);
    const double stock = TheWallet().Wool();
    ASSERT_GT(stock, 0.0) << "the first sheep has been shorn";
    EXPECT_EQ(ShownStock(), NumberHelper::DoubleToStringScientific(stock));
    EXPECT_EQ(Saver::GetWoolNum(), stock);

    // The store is read before any step and the label only after one: saving happens within
    // AddWool, while the text follows with the next frame.
    TheWallet().AddWool(7.0);
    EXPECT_EQ(Saver::GetWoolNum(), stock + 7.0);
    Step();
    EXPECT_GE(TheWallet().Wool(), stock + 7.0);
    EXPECT_EQ(ShownStock(), NumberHelper::DoubleToStringScientific(TheWallet().Wool()));
    Restart();
    EXPECT_EQ(TheWallet().Wool() + TheTruck().CurrVolume(), stock + 7.0)
        << "a game killed right after the shearing keeps it; the truck loads at the start";
}

TEST_F(WarehouseStockTest, EveryFleeceIsStoredBeforeTheGameGoesToTheBackgroundOrCloses) {
    TheWallet().AddWool(1.0);
    TheWallet().AddWool(5.0);
    EXPECT_EQ(Saver::GetWoolNum(), 6.0) << "fleeces shorn together are each stored";
    // Pausing must leave the stored 6 alone: adding the stock a second time would make it 12. The
    // shutdown below is held to the same rule with 6 + 4 = 10.
    engine::World::Get().SetPaused(true);
    EXPECT_EQ(Saver::GetWoolNum(), 6.0);
    engine::World::Get().SetPaused(false);

    TheWallet().AddWool(4.0);
    engine::World::Get().Shutdown();
    EXPECT_EQ(Saver::GetWoolNum(), 10.0);
    Restart();
    EXPECT_EQ(TheWallet().Wool() + TheTruck().CurrVolume(), 10.0);
}

TEST_F(WarehouseStockTest, WoolOnTheRoadWhenTheGameIsKilledGoesBackIntoStock) {
    TheWallet().AddWool(40.0);
    // The truck has no speed to get here by itself, so it is placed where the next step loads it.
    TheTruck().Object().SetLocalPosition({Truck::Destination, 0.0f, 0.0f});
    Step();
    const double load = TheTruck().CurrVolume();
    ASSERT_GT(load, 0.0) << "the truck has loaded";
    ASSERT_EQ(Saver::GetWoolNum(), 40.0 - load);
    Restart();
    EXPECT_EQ(TheWallet().Wool() + TheTruck().CurrVolume(), 40.0)
        << "the unsold load came back instead of being lost with the killed game";
    // The new game may load the truck again at once, so the saved stock and the saved load are
    // only fixed as a sum: 30 and 10 would do as well as 40 and 0.
    EXPECT_EQ(Saver::GetWoolNum() + Saver::GetTruckWoolNum(), 40.0);
}

// Three open pastures at level 5, played for ten minutes.
class FarmPoolTest : public FarmFixture {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        store.Save("AreaUnlockCount", std::int32_t{3});
        for (int id = 1; id <= 3; ++id)
            store.Save("AreaLevel" + std::to_string(id), std::int32_t{5});
    }
};

TEST_F(FarmPoolTest, SteadyPlayCreatesNoObjectsOnceThePoolsAreWarm) {
    // A wool piece rides until its belt segment wraps, up to 102 s: two belt rounds warm the pools.
    Wait(180.0f);
    const char* names[] = {"Sheep", "Wool", "Truck", "GetWoolTips"};
    std::vector<std::size_t> warm;
    for (const char* name : names)
        warm.push_back(PoolSize(name));
    int flock = 0;
    for (int id = 1; id <= 3; ++id)
        flock += Saver::GetAreaData(id).at(5).Capacity;
    // The pool's size includes the copies in use, so equality means that no spare sheep was ever
    // created beyond the three flocks.
    EXPECT_EQ(PoolSize("Sheep"), static_cast<std::size_t>(flock));
    EXPECT_EQ(PoolSize("Truck"), 1u);
    EXPECT_GT(PoolSize("Wool"), 0u);
    DrainEvents();

    // Together with the warm-up this makes 600 s. The sizes must match exactly afterwards, so even
    // one extra copy in seven minutes fails the test.
    Wait(420.0f);
    for (std::size_t i = 0; i < warm.size(); ++i)
        EXPECT_EQ(PoolSize(names[i]), warm[i]) << names[i];
}

} // namespace
