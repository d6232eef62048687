#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "farm/GetPage.h"
#include "farm/GetWoolTips.h"
#include "tests/game/farm/FarmFixture.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

struct Delivery {
    double m_Time;
    double m_Stock;
};

// One fresh lane-0 sheep alone in pasture 1, walking 100 units a second, shorn for 3 s and eating for 2 s;
// the truck stands still, so every shorn fleece stays in the warehouse, and the pasture makes no coin
// offers of its own.
class SheepCycleTest : public FarmFixture {
protected:
    void SetUp() override {
        FarmFixture::SetUp();
        TheState().TruckSpeed = 0.0f;
        AreaAt(1).IsCanShow = false;
        for (Sheep* sheep : SheepOf(1))
            Pool().Unspawn(sheep->Object());
        SetSheepTimings(1, 100.0f, 3.0f, 2.0f);
        LoadSheep();
    }

    void LoadSheep() {
        m_Sheep = &SpawnSheep(1, 0);
        m_LoadTime = Now();
        m_Sheep->ExitWool.Add([this](Sheep&) {
            m_Deliveries.push_back({Now() - m_LoadTime, TheWallet().Wool()});
        });
    }

    void WaitUntil(double sinceLoad) { Wait(static_cast<float>(sinceLoad - (Now() - m_LoadTime))); }

    Sheep* m_Sheep = nullptr;
    double m_LoadTime = 0.0;
    std::vector<Delivery> m_Deliveries;
};

TEST_F(SheepCycleTest, DeliversFirstWoolAfterJumpWalkAndShearingThenEveryFullRound) {
    const double stockBefore = TheWallet().Wool();
    const double yield = Saver::GetWoolYield(1, AreaAt(1).Level(), AreaAt(1).ResetLevel());
    WaitUntil(48.0);

    ASSERT_EQ(m_Deliveries.size(), 3u);
    EXPECT_NEAR(m_Deliveries[0].m_Time, 11.2, 0.1) << "1 s delay, 0.8 s jump, 6.4 s walk, 3 s shearing";
    EXPECT_NEAR(m_Deliveries[1].m_Time - m_Deliveries[0].m_Time, 17.8, 0.1);
    EXPECT_NEAR(m_Deliveries[2].m_Time - m_Deliveries[1].m_Time, 17.8, 0.1);
    for (std::size_t i = 0; i < m_Deliveries.size(); ++i)
        EXPECT_EQ(m_Deliveries[i].m_Stock, stockBefore + yield * static_cast<double>(i + 1))
            << "shearing " << i;
    EXPECT_EQ(Saver::GetWoolNum(), m_Deliveries.back().m_Stock) << "shorn wool is saved within a second";
}

TEST_F(SheepCycleTest, PassesThroughEveryPhaseWithItsAnimation) {
    struct Phase {
        double m_At;
        SheepState m_State;
        const char* m_Animation;
    };
    const Phase phases[] = {
        {0.5, SheepState::None, ""},
        {1.4, SheepState::Jump, Consts::Jump},
        {5.0, SheepState::Wait, Consts::MoveFull},
        {10.0, SheepState::Shearing, Consts::MoveFull},
        {14.0, SheepState::Exit, Consts::MoveShorn},
        {18.6, SheepState::Eat, Consts::SetNewWool},
        {22.0, SheepState::Wait, Consts::MoveFull},
    };
    for (const Phase& phase : phases) {
        WaitUntil(phase.m_At);
        EXPECT_EQ(m_Sheep->State(), phase.m_State) << "at " << phase.m_At << " s";
        EXPECT_EQ(m_Sheep->Skeleton->AnimationName(), phase.m_Animation) << "at " << phase.m_At << " s";
    }
    EXPECT_TRUE(m_Sheep->img_shadow->ActiveSelf());
}

// A walk of more than two way-points goes point by point: the sheep is shorn only at its last one. A walk
// longer than a sheep keeps is refused when it is given.
TEST_F(SheepCycleTest, AWalkOfThreePointsPassesItsMiddleBeforeTheShearing) {
    engine::GameObject& object = Pool().Spawn("Sheep");
    object.SetParent(AreaAt(1).ActivityArea, false);
    Sheep& sheep = *object.GetComponent<Sheep>();
    sheep.Load(1, {{300.0f, 0.0f}, {0.0f, 0.0f}, {-300.0f, 0.0f}}, {{-300.0f, 0.0f}, {300.0f, 0.0f}}, 0.0f);
    Wait(Sheep::JumpDuration + 3.2f);
    EXPECT_EQ(sheep.State(), SheepState::Wait);
    EXPECT_EQ(sheep.PointIndex(), 1) << "past the middle point";
    EXPECT_LT(object.LocalPosition().x, 0.0f);
    Wait(3.0f);
    EXPECT_EQ(sheep.State(), SheepState::Shearing);
    EXPECT_NEAR(object.LocalPosition().x, -300.0f, 1e-3f);

    EXPECT_THROW((WayPoints{{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}, {4.0f, 0.0f}}),
                 std::invalid_argument);
}

TEST_F(SheepCycleTest, PressBeforeTheJumpDoesNothing) {
    engine::AudioDevice::Get().ClearPlayed();
    ASSERT_TRUE(engine::Input::Tap(m_Sheep->Object()));
    EXPECT_FALSE(m_Sheep->IsSpeedUp);
    EXPECT_EQ(EffectsPlayed("sheep1") + EffectsPlayed("sheep2") + EffectsPlayed("sheep3"), 0);
}

TEST_F(SheepCycleTest, PressTriplesThePaceForTwoSeconds) {
    WaitUntil(3.0);
    engine::AudioDevice::Get().ClearPlayed();
    ASSERT_TRUE(engine::Input::Tap(m_Sheep->Object()));
    EXPECT_EQ(EffectsPlayed("sheep1") + EffectsPlayed("sheep2") + EffectsPlayed("sheep3"), 1);
    EXPECT_TRUE(m_Sheep->img_halo->ActiveSelf());
    EXPECT_EQ(m_Sheep->Skeleton->TimeScale(), 3.0f);
    const float startX = m_Sheep->Object().LocalPosition().x;
    Wait(1.0f);
    EXPECT_NEAR(startX - m_Sheep->Object().LocalPosition().x, 300.0f, 3.0f);
    Wait(1.1f);
    EXPECT_FALSE(m_Sheep->IsSpeedUp);
    EXPECT_FALSE(m_Sheep->img_halo->ActiveSelf());
    EXPECT_EQ(m_Sheep->Skeleton->TimeScale(), 1.0f);
}

TEST_F(SheepCycleTest, SheepBackFromThePoolStartsRested) {
    WaitUntil(3.0);
    ASSERT_TRUE(engine::Input::Tap(m_Sheep->Object()));
    Sheep* previous = m_Sheep;
    Pool().Unspawn(m_Sheep->Object());
    m_Deliveries.clear();
    LoadSheep();
    ASSERT_EQ(m_Sheep, previous) << "the pool hands the same sheep out again";
    EXPECT_FALSE(m_Sheep->IsSpeedUp);
    EXPECT_EQ(m_Sheep->Skeleton->TimeScale(), 1.0f);
    EXPECT_FALSE(m_Sheep->img_halo->ActiveSelf());
    WaitUntil(12.0);
    ASSERT_EQ(m_Deliveries.size(), 1u);
    EXPECT_NEAR(m_Deliveries[0].m_Time, 11.2, 0.1);
}

TEST_F(SheepCycleTest, ReturnedSheepKeepsNoSubscribersNorPendingCoins) {
    m_Sheep->ShowCoins();
    ASSERT_TRUE(m_Sheep->IsWaitShow) << "an offer during the wait comes out at the landing";
    Pool().Unspawn(m_Sheep->Object());
    EXPECT_EQ(m_Sheep->ExitWool.Count(), 0u);
    EXPECT_EQ(m_Sheep->ClickCoins.Count(), 0u);
    EXPECT_EQ(m_Sheep->Object().Parent(), engine::World::Get().FindFirstWithTag("SheepGrid"));
    Sheep& again = SpawnSheep(1, 0);
    ASSERT_EQ(&again, m_Sheep);
    EXPECT_EQ(again.ExitWool.Count(), 1u) << "only the farm's fresh subscription";
    Wait(2.0f);
    EXPECT_FALSE(again.IsShowCoins) << "the last life's offer stays behind";
}

} // namespace

namespace {

// A farm on the shipped tables, whose full flock is 30 sheep.
class ShippedTablesFarmFixture : public FarmFixture {
protected:
    void SetUp() override {
        m_AutoStart = false;
        FarmFixture::SetUp();
        engine::Resources::SetRoot(FLOCKSTEAD_SOURCE_ASSETS);
        StartGame();
    }
};

// A pasture at its top level keeps its whole flock between its fences, the lower sheep drawn in front.
class FullPastureTest : public ShippedTablesFarmFixture {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        store.Save("FirstEnterGame", false);
        store.Save("AreaLevel1", std::int32_t{30});
    }
};

TEST_F(FullPastureTest, EverySheepWalksInsideTheFencesAndTheLowerOnesAreDrawnInFront) {
    // The sheep layer's band between the top rails and a sheep's height above the bottom rail.
    constexpr float Top = 100.0f;
    constexpr float Lowest = -135.0f;
    ASSERT_EQ(SheepOf(1).size(), 30u);
    float lowestSeen = Top;
    for (int second = 0; second < 40; ++second) {
        Wait(1.0f);
        float previous = Top + 1.0f;
        for (const auto& child : AreaAt(1).ActivityArea->Children()) {
            const float y = child->LocalPosition().y;
            EXPECT_LE(y, Top + 0.5f) << "second " << second;
            EXPECT_GE(y, Lowest - 0.5f) << "second " << second;
            EXPECT_LE(y, previous + 2.0f) << "a sheep further up is drawn over one below it";
            previous = y;
            lowestSeen = std::min(lowestSeen, y);
        }
    }
    EXPECT_LT(lowestSeen, Lowest + 20.0f) << "the flock uses the whole pasture";
}

} // namespace

namespace {

// Three full pastures shear so often that the belt and the floating amounts crowd: the belt carries
// pieces only where it has room, all inside it, while the warehouse counts every fleece; no two
// floating amounts cover each other.
class CrowdedFarmTest : public ShippedTablesFarmFixture {
protected:
    // Two frames of drift: a tip laid during a frame starts moving after the others have moved on.
    static constexpr float Slack = 0.04f;

    void PrepareStore(engine::SaveStore& store) override {
        store.Save("FirstEnterGame", false);
        store.Save("AreaUnlockCount", std::int32_t{3});
        for (int id = 1; id <= 3; ++id)
            store.Save("AreaLevel" + std::to_string(id), std::int32_t{30});
    }

    static void ExpectApart(const std::vector<engine::Vec3>& places, float width, float height,
                            const std::string& what) {
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(std::abs(places[i].x - places[j].x) < width &&
                             std::abs(places[i].y - places[j].y) < height - Slack)
                    << what << " " << i << " and " << j << " cover each other: " << places[i].x << ","
                    << places[i].y << " " << places[j].x << "," << places[j].y;
    }

    static std::vector<engine::Vec3> ActiveChildren(const engine::GameObject& parent, bool local) {
        std::vector<engine::Vec3> places;
        for (const auto& child : parent.Children())
            if (child->ActiveSelf())
                places.push_back(local ? child->LocalPosition() : child->Position());
        return places;
    }
};

TEST_F(CrowdedFarmTest, TheBeltHoldsWhatFitsTheWarehouseCountsEveryFleeceAndAmountsStayReadable) {
    TheState().TruckSpeed = 0.0f;
    double expected = TheWallet().Wool();
    int fleeces = 0;
    for (int id = 1; id <= 3; ++id)
        for (Sheep* sheep : SheepOf(id))
            sheep->ExitWool.Add([&expected, &fleeces, id, this](Sheep&) {
                expected += Saver::GetWoolYield(id, AreaAt(id).Level(), AreaAt(id).ResetLevel());
                ++fleeces;
            });
    for (int second = 0; second < 60; ++second) {
        Wait(1.0f);
        for (engine::GameObject* grid : Farm().GetPage->WoolGrids) {
            const std::vector<engine::Vec3> pieces = ActiveChildren(*grid, true);
            for (const engine::Vec3& piece : pieces)
                EXPECT_LE(std::abs(piece.x), GetPage::PieceSway);
            ExpectApart(pieces, 1e9f, GetPage::PieceHeight, "wool pieces");
        }
        for (int id = 1; id <= 3; ++id)
            ExpectApart(ActiveChildren(*AreaAt(id).WoolEffect, false), GetWoolTips::Width,
                        GetWoolTips::Height, "floating amounts");
    }
    ASSERT_GT(fleeces, 60) << "the pastures sheared";
    EXPECT_DOUBLE_EQ(TheWallet().Wool(), expected);
}

} // namespace

namespace {

// The conveyor held still and offered a piece at every height along it: each segment takes whole pieces
// on its drawn belt only, as many as fit it end to end, all from the copies the pool held from the
// start; a wrap gives a segment's pieces back and the next ones reuse them.
class ConveyorTest : public FarmFixture {
protected:
    GetPage& Conveyor() const { return *Farm().GetPage; }

    // Offers a piece at each whole unit of height (the belt's own units) over both segments and beyond.
    int OfferEveryHeight() {
        const engine::GameObject& upper = *Conveyor().WoolGrids[0];
        const engine::GameObject& farm = *Conveyor().Object().Parent();
        const auto onFarm = [&](float height) {
            return farm.InverseTransformPoint(upper.TransformPoint({0.0f, height, 0.0f})).y;
        };
        const float top = onFarm(GetPage::PosY);
        const float unit = onFarm(GetPage::PosY - 1.0f) - top;
        int laid = 0;
        for (int step = 0; step < 4 * static_cast<int>(GetPage::PosY); ++step)
            laid += Conveyor().LayWool({0.0f, top + unit * static_cast<float>(step), 0.0f}, 0.0f,
                                       {"Sprites/NewUI/Wool1"})
                        ? 1
                        : 0;
        return laid;
    }

    // Heights offered a unit apart leave up to a unit unused between pieces: a few fewer than fit.
    static void ExpectNearlyFull(int pieces) {
        EXPECT_LE(pieces, GetPage::PiecesPerBelt);
        EXPECT_GE(pieces, GetPage::PiecesPerBelt - 5);
    }
};

// A machine's piece lies level with the machine on the screen wherever the farm is scrolled to and
// however the screen above it is scaled. The belt moves on a piece's height between the cases.
TEST_F(ConveyorTest, AMachinesPieceLiesLevelWithItWhereverTheFarmIs) {
    TheState().CollectCarSpeed = 0.0f;
    Step();
    engine::GameObject& content = Farm().CollectRegion->Object();
    engine::GameObject& screen = *content.Parent();
    const engine::GameObject& machine = *Farm().Machines().front();
    struct Case {
        const char* Name;
        float Scroll;
        float Scale;
    };
    const Case cases[] = {
        {"as built", 0.0f, 1.0f}, {"scrolled down", 1234.5f, 1.0f}, {"scaled", -300.0f, 0.37f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        content.SetLocalPosition(content.LocalPosition() + engine::Vec3{0.0f, c.Scroll, 0.0f});
        screen.SetLocalScale({c.Scale, c.Scale, 1.0f});
        for (engine::GameObject* belt : Conveyor().CrawlerBelts)
            belt->SetLocalPosition(belt->LocalPosition() +
                                   engine::Vec3{0.0f, 2.0f * GetPage::PieceHeight, 0.0f});
        std::vector<const engine::GameObject*> before;
        for (engine::GameObject* grid : Conveyor().WoolGrids)
            for (const auto& piece : grid->Children())
                if (piece->ActiveSelf())
                    before.push_back(piece.get());
        ASSERT_TRUE(Conveyor().LayWool(Conveyor().PlaceOf(machine), 0.0f, {"Sprites/NewUI/Wool1"}));
        int laid = 0;
        for (engine::GameObject* grid : Conveyor().WoolGrids)
            for (const auto& piece : grid->Children())
                if (piece->ActiveSelf() &&
                    std::find(before.begin(), before.end(), piece.get()) == before.end()) {
                    ++laid;
                    EXPECT_NEAR(piece->Position().y, machine.Position().y,
                                1e-3f * std::abs(machine.Position().y));
                }
        EXPECT_EQ(laid, 1);
    }
}

TEST_F(ConveyorTest, EachSegmentCarriesWholePiecesOnItsBeltUpToWhatFitsAndReusesThemAfterAWrap) {
    TheState().CollectCarSpeed = 0.0f;
    Step();
    const std::size_t reserved = PoolSize("Wool");
    EXPECT_EQ(reserved, 2u * GetPage::PiecesPerBelt);

    OfferEveryHeight();
    constexpr float HalfBelt = GetPage::PosY / 2.0f;
    for (std::size_t segment = 0; segment < 2; ++segment) {
        ExpectNearlyFull(Conveyor().PieceCount(segment));
        int active = 0;
        for (const auto& piece : Conveyor().WoolGrids[segment]->Children()) {
            if (!piece->ActiveSelf())
                continue;
            ++active;
            const float fromMiddle = std::abs(piece->LocalPosition().y - GetPage::BeltDrawOffset);
            EXPECT_LE(fromMiddle, HalfBelt - GetPage::PieceHeight / 2.0f) << "a piece sticks off its belt";
        }
        EXPECT_EQ(active, Conveyor().PieceCount(segment));
    }
    EXPECT_EQ(OfferEveryHeight(), 0) << "a full belt takes no more";
    EXPECT_EQ(PoolSize("Wool"), reserved);

    // One fixed step carries the upper segment past its end; its pieces leave it over the next steps,
    // topmost first, so none is left standing above one already given back.
    TheState().CollectCarSpeed = GetPage::PosY / engine::World::FixedDeltaTime;
    Step();
    TheState().CollectCarSpeed = 0.0f;
    const int wrapped = Conveyor().PieceCount(0) == 0 ? 0 : 1;
    ASSERT_EQ(Conveyor().PieceCount(static_cast<std::size_t>(wrapped)), 0);
    const engine::GameObject& grid = *Conveyor().WoolGrids[static_cast<std::size_t>(wrapped)];
    const auto highestLeft = [&grid] {
        float highest = -std::numeric_limits<float>::infinity();
        for (const auto& piece : grid.Children())
            if (piece->ActiveSelf())
                highest = std::max(highest, piece->LocalPosition().y);
        return highest;
    };
    float lowestGiven = std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 60 && highestLeft() > -std::numeric_limits<float>::infinity(); ++frame) {
        std::vector<const engine::GameObject*> left;
        for (const auto& piece : grid.Children())
            if (piece->ActiveSelf())
                left.push_back(piece.get());
        Step();
        for (const engine::GameObject* piece : left)
            if (!piece->ActiveSelf())
                lowestGiven = std::min(lowestGiven, piece->LocalPosition().y);
        EXPECT_LT(highestLeft(), lowestGiven) << "a piece was left above one given back";
    }
    EXPECT_EQ(highestLeft(), -std::numeric_limits<float>::infinity()) << "every piece left within a second";
    const auto stillCarried = static_cast<std::size_t>(Conveyor().PieceCount(wrapped == 0 ? 1u : 0u));
    EXPECT_EQ(Pool().Pool("Wool")->FreeCount(), reserved - stillCarried);
    ExpectNearlyFull(OfferEveryHeight());
    EXPECT_EQ(PoolSize("Wool"), reserved);
}

} // namespace

namespace {

using FloatingAmountTest = FarmFixture;

// A shorn fleece's amount starts at its pasture's wool effect, a tapped sheep's coins where the sheep
// stands, wherever the farm is scrolled to and however the screen is scaled.
TEST_F(FloatingAmountTest, AnAmountStartsWhereItsSourceIsOnTheScreen) {
    Step();
    engine::GameObject& screen = *Content().Parent();
    Sheep& sheep = *SheepOf(1).front();
    const auto newest = [](const engine::GameObject& parent,
                           const std::vector<const engine::GameObject*>& old) {
        const engine::GameObject* found = nullptr;
        for (const auto& child : parent.Children())
            if (child->ActiveSelf() && std::find(old.begin(), old.end(), child.get()) == old.end())
                found = child.get();
        return found;
    };
    const auto active = [](const engine::GameObject& parent) {
        std::vector<const engine::GameObject*> shown;
        for (const auto& child : parent.Children())
            if (child->ActiveSelf())
                shown.push_back(child.get());
        return shown;
    };
    const float scales[] = {1.0f, 0.37f};
    for (const float scale : scales) {
        SCOPED_TRACE(scale);
        SetContentY(Content().LocalPosition().y + 321.5f);
        screen.SetLocalScale({scale, scale, 1.0f});
        const engine::GameObject& effect = *AreaAt(1).WoolEffect;
        const std::vector<const engine::GameObject*> before = active(effect);
        sheep.ExitWool.Invoke(sheep);
        const engine::GameObject* fleece = newest(effect, before);
        ASSERT_NE(fleece, nullptr);
        EXPECT_EQ(fleece->Position().x, effect.Position().x);
        EXPECT_EQ(fleece->Position().y, effect.Position().y);
        EXPECT_EQ(fleece->Position().z, 0.0f);

        const engine::GameObject& grid = *Farm().EffectGrid;
        const std::vector<const engine::GameObject*> flying = active(grid);
        sheep.ClickCoins.Invoke(sheep);
        const engine::GameObject* coins = newest(grid, flying);
        ASSERT_NE(coins, nullptr);
        const engine::Vec3 at = sheep.Object().Position();
        EXPECT_NEAR(coins->Position().x, at.x, 1e-4f * (1.0f + std::abs(at.x)));
        EXPECT_NEAR(coins->Position().y, at.y, 1e-4f * (1.0f + std::abs(at.y)));
        Wait(1.0f);
    }
}

// A copy of a floating amount handed out again shows the amount it is given, whether it wrote that text
// last, the one before, or never; an amount joined to it shows from its next step.
TEST_F(FloatingAmountTest, ATipHandedOutAgainShowsItsNewAmount) {
    struct Show {
        double m_Amount;
        bool m_Doubled;
        double m_Joined; // 0: nothing joins it
        const char* m_Text;
    };
    const Show shows[] = {
        {387.0, false, 0.0, "+387"},   {387.0, false, 387.0, "+774"}, {387.0, false, 0.0, "+387"},
        {387.0, false, 387.0, "+774"}, {387.0, true, 0.0, "+387 x2"}, {5e6, false, 0.0, "+5.00M"},
        {387.0, false, 0.0, "+387"},   {387.0, false, 0.0, "+387"},
    };
    engine::GameObject* last = nullptr;
    for (const Show& show : shows) {
        SCOPED_TRACE(show.m_Text);
        engine::GameObject& object = Pool().Spawn("GetWoolTips", last);
        ASSERT_TRUE(last == nullptr || &object == last) << "the copy asked for was free";
        last = &object;
        GetWoolTips& tip = *object.GetComponent<GetWoolTips>();
        tip.Init({show.m_Amount, &Farm().CoinsSprite, {0.0f, 0.0f}, show.m_Doubled}, {}, 1.0f);
        if (show.m_Joined > 0.0) {
            tip.Merge({show.m_Joined, &Farm().CoinsSprite, {0.0f, 0.0f}, false});
            Step();
        }
        EXPECT_EQ(tip.txt_num->GetText(), show.m_Text);
        Pool().Unspawn(object);
    }
}

// A tip rises from where it started over its pasture, at one speed, and rides along when the farm scrolls
// under it, as the pasture's own labels do.
TEST_F(FloatingAmountTest, ATipRisesOverItsPastureAndScrollsWithIt) {
    engine::GameObject& effect = *AreaAt(1).WoolEffect;
    engine::GameObject& object = Pool().Spawn("GetWoolTips");
    object.SetParent(&effect, false);
    const engine::Vec2 start = effect.Position().XY();
    object.GetComponent<GetWoolTips>()->Init({387.0, &Farm().CoinsSprite, start, false},
                                             effect.InverseTransformPoint({start.x, start.y, 0.0f}),
                                             effect.LossyScale().y);
    const double shown = Now();
    const auto expectRise = [&] {
        const engine::Vec3 offset = object.Position() - effect.Position();
        const double age = Now() - shown;
        EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
        EXPECT_NEAR(offset.y, GetWoolTips::DriftHeight * age / GetWoolTips::DriftDuration, 1e-3) << age;
    };
    Wait(0.25f);
    expectRise();
    engine::GameObject& farm = Farm().CollectRegion->Object();
    farm.SetLocalPosition(farm.LocalPosition() + engine::Vec3{0.0f, 300.0f, 0.0f});
    Wait(0.25f);
    expectRise();
}

} // namespace
