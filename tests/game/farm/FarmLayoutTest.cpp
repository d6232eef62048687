#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/farm/FarmFixture.h"

namespace {

// A farm built from a save with a given number of open pastures.
class FarmWithOpenPastures : public FarmFixture {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        store.Save("AreaUnlockCount", std::int32_t{m_Open});
        store.Save("AreaVideoUnlockCount", std::int32_t{m_VideoUnlocks});
        store.Save("SignIsTime", m_SignInWaiting);
    }

    bool SheepShown(int id) const {
        const std::vector<Sheep*> flock = SheepOf(id);
        return std::all_of(flock.begin(), flock.end(), [](Sheep* s) { return s->Skeleton->Enabled(); });
    }
    bool SheepHidden(int id) const {
        const std::vector<Sheep*> flock = SheepOf(id);
        return std::none_of(flock.begin(), flock.end(), [](Sheep* s) { return s->Skeleton->Enabled(); });
    }

    int m_Open = 1;
    int m_VideoUnlocks = 0;
    bool m_SignInWaiting = false;
};

struct BuildCase {
    int m_Open;
    int m_Pastures;
};

class FarmBuildTest : public FarmWithOpenPastures, public ::testing::WithParamInterface<BuildCase> {
protected:
    FarmBuildTest() { m_Open = GetParam().m_Open; }
};

TEST_P(FarmBuildTest, BuildsOpenPasturesThenUpToNineLockedOnesAndAMachineEach) {
    const BuildCase c = GetParam();
    ASSERT_EQ(Farm().AreaGroup->ChildCount(), c.m_Pastures);
    ASSERT_EQ(Farm().MachineGroup->ChildCount(), c.m_Open);
    EXPECT_EQ(Farm().CollectRegion->Size().y, 600.0f * static_cast<float>(c.m_Pastures));
    for (int id = 1; id <= c.m_Pastures; ++id) {
        Area& area = AreaAt(id);
        const bool open = id <= c.m_Open;
        EXPECT_EQ(area.Object().Name(), "Area" + std::to_string(id));
        EXPECT_EQ(area.Mask->ActiveSelf(), !open) << "pasture " << id;
        EXPECT_EQ(area.Other->ActiveSelf(), open) << "pasture " << id;
        const int sheep = open ? Saver::GetAreaData(id).at(area.Level()).Capacity : 0;
        EXPECT_EQ(static_cast<int>(SheepOf(id).size()), sheep) << "pasture " << id;
    }
    for (int id = 1; id <= c.m_Open; ++id) {
        engine::GameObject& machine = *Farm().Machines().at(static_cast<std::size_t>(id - 1));
        EXPECT_EQ(machine.Name(), "Machine" + std::to_string(id));
        EXPECT_EQ(machine.LocalPosition().y, 600.0f - 600.0f * static_cast<float>(id));
        EXPECT_EQ(SheepShown(id), id <= 3) << "only the first screen's sheep are drawn, pasture " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(OpenCounts, FarmBuildTest,
                         ::testing::Values(BuildCase{1, 10}, BuildCase{5, 14}, BuildCase{6, 15},
                                           BuildCase{15, 15}));

class FarmUnlockTest : public FarmWithOpenPastures {
protected:
    FarmUnlockTest() { m_Open = 5; }
};

TEST_F(FarmUnlockTest, SixthUnlockAddsTheLastPastureAndTheSeventhAddsNone) {
    MVC::Send(Events::UnlockArea);
    EXPECT_EQ(Farm().AreaGroup->ChildCount(), 15);
    EXPECT_EQ(Farm().MachineGroup->ChildCount(), 6);
    EXPECT_EQ(Saver::GetAreaUnlockCount(), 6);
    EXPECT_EQ(static_cast<int>(SheepOf(6).size()), Saver::GetAreaData(6).at(AreaAt(6).Level()).Capacity);
    EXPECT_TRUE(AreaAt(7).VideoUnlock->ActiveSelf()) << "the next in line offers itself";
    EXPECT_FALSE(AreaAt(8).VideoUnlock->ActiveSelf());

    MVC::Send(Events::UnlockArea);
    EXPECT_EQ(Farm().AreaGroup->ChildCount(), 15);
    EXPECT_EQ(Farm().MachineGroup->ChildCount(), 7);
    EXPECT_EQ(Farm().CollectRegion->Size().y, 9000.0f);
    EXPECT_TRUE(AreaAt(7).Other->ActiveSelf());
}

TEST_F(FarmUnlockTest, LockedPastureShowsTheLevelThatOpensIt) {
    EXPECT_EQ(AreaAt(6).txt_level->GetText(), "25");
    EXPECT_EQ(AreaAt(6).txt_area->GetText(), "Sheepcote 6:");
    EXPECT_EQ(AreaAt(6).txt_reach->GetText(), "Reach ");
    EXPECT_EQ(AreaAt(6).txt_lockInfo->GetText(), " to unlock");
}

class FarmAfterVideoUnlocksTest : public FarmWithOpenPastures {
protected:
    FarmAfterVideoUnlocksTest() {
        m_Open = 4;
        m_VideoUnlocks = 3;
    }
};

TEST_F(FarmAfterVideoUnlocksTest, EachVideoUnlockLowersTheLevelAndThreeEndTheOffer) {
    EXPECT_EQ(AreaAt(5).txt_level->GetText(), "5");
    EXPECT_FALSE(AreaAt(5).VideoUnlock->ActiveSelf());
}

class FarmScrollTest : public FarmWithOpenPastures {
protected:
    FarmScrollTest() {
        m_Open = 3;
        m_SignInWaiting = true;
    }
};

TEST_F(FarmScrollTest, RollScrollsToTheNewestPastureAndOpensTheWaitingSignIn) {
    const float top = Content().LocalPosition().y;
    DrainEvents();
    MVC::Send(Events::RollArea);
    EXPECT_EQ(EventsNamed(Consts::E_UISignIn).size(), 1u);
    Wait(0.6f);
    EXPECT_EQ(Content().LocalPosition().y, top) << "the scroll starts 0.7 s later";
    Wait(1.0f);
    EXPECT_FLOAT_EQ(Content().LocalPosition().y, 1800.0f);
}

class FarmVisibilityTest : public FarmWithOpenPastures {
protected:
    FarmVisibilityTest() { m_Open = 8; }

    // Moves the content by `perFrame` units a frame until it has moved `distance`.
    void Scroll(float distance, float perFrame) {
        for (float moved = 0.0f; moved < distance; moved += perFrame) {
            SetContentY(Content().LocalPosition().y + perFrame);
            Step();
        }
    }
};

TEST_F(FarmVisibilityTest, SlowScrollingChangesNothingAndEachBandScrolledSwapsOnePasture) {
    const float top = Content().LocalPosition().y;
    Scroll(3000.0f, 10.0f);
    for (int id = 1; id <= 8; ++id)
        EXPECT_EQ(SheepShown(id), id <= 3) << "10 units a frame, pasture " << id;

    SetContentY(top);
    Step(2);
    Scroll(620.0f, 20.0f);
    EXPECT_TRUE(SheepHidden(1));
    EXPECT_TRUE(SheepShown(2));
    EXPECT_TRUE(SheepShown(4));
    EXPECT_TRUE(SheepHidden(5));
    Scroll(-700.0f, -20.0f);
}

} // namespace
