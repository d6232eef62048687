#include "clock/Timer.h"

#include "economy/Saver.h"
#include "engine/store/SaveStore.h"
#include "tests/game/hud/HudFixture.h"

#include <cmath>

namespace {

constexpr std::int64_t Day = 86400;

} // namespace

// The clock starts 20 s before a daily boundary, with the sign-in reward already taken.
class TimerTest : public HudFixture {
protected:
    static constexpr std::int64_t Boundary = static_cast<std::int64_t>(StartClock) + 20;

    void PrepareStore(engine::SaveStore& /*store*/) override {
        Saver::SetUpdateTime(Boundary);
        Saver::SetSignIsTime(false);
    }

    std::int64_t StoredExitTime() { return Store().Load<std::int64_t>("ExitAppTime"); }
};

TEST_F(TimerTest, ABoundaryReachedWhileRunningMakesTheSignInDueAndMovesOneDay) {
    Wait(15.0f);
    EXPECT_FALSE(Saver::GetSignIsTime());
    EXPECT_EQ(Saver::GetUpdateTime(), Boundary);
    Wait(6.0f);
    EXPECT_TRUE(Saver::GetSignIsTime());
    EXPECT_EQ(Saver::GetUpdateTime(), Boundary + Day);
    EXPECT_EQ(Timer::Instance()->NextUpdateTime, Boundary + Day);
}

TEST_F(TimerTest, ReturningThreeDaysAndFiveSecondsPastTheBoundaryMovesItToTheFourthGridPoint) {
    Wait(2.0f);
    const double away = static_cast<double>(Boundary + 3 * Day + 5) - engine::Platform::Get().NowSeconds();
    Background(away);
    Wait(1.0f);
    EXPECT_EQ(Saver::GetUpdateTime(), Boundary + 4 * Day);
    EXPECT_TRUE(Saver::GetSignIsTime());
}

// Where a return lands against the boundary, and how many days on the boundary must stand at once,
// before any tick of the clock.
struct Return {
    std::int64_t pastBoundary;
    std::int64_t daysOn;
    bool signInDue;
};

class TimerReturnTest : public TimerTest, public ::testing::WithParamInterface<Return> {};

TEST_P(TimerReturnTest, AReturnMovesTheBoundaryAsItSetsTheClock) {
    Wait(2.0f);
    const Return back = GetParam();
    Background(static_cast<double>(Boundary + back.pastBoundary) - engine::Platform::Get().NowSeconds());
    ASSERT_EQ(Now(), Boundary + back.pastBoundary);
    EXPECT_EQ(Timer::Instance()->NextUpdateTime, Boundary + back.daysOn * Day);
    EXPECT_EQ(Saver::GetUpdateTime(), Boundary + back.daysOn * Day);
    EXPECT_EQ(Saver::GetSignIsTime(), back.signInDue);
}

INSTANTIATE_TEST_SUITE_P(Returns, TimerReturnTest,
                         ::testing::Values(Return{-5, 0, false}, Return{0, 1, true}, Return{Day - 1, 1, true},
                                           Return{3 * Day + 5, 4, true}));

TEST_F(TimerTest, TheGameTimeTicksOnceASecondAndIsSetAgainOnReturn) {
    const std::int64_t start = Now();
    Wait(3.0f);
    EXPECT_EQ(Now(), start + 3);
    Background(1000.0);
    EXPECT_EQ(Now(), Saver::GetNowTime());
}

// The start is itself a return whose award check runs 1.5 s later; leaving and coming back within it
// must still set the clock and pay for the time away, with a single award.
TEST_F(TimerTest, AReturnWhileTheStartIsStillBeingDealtWithSetsTheClockAndCountsTheAbsence) {
    ASSERT_TRUE(Timer::Instance()->IsEnter);
    DrainEvents();
    Background(3600.0);
    EXPECT_EQ(Now(), Saver::GetNowTime());
    Wait(1.6f);
    const auto awards = EventsNamed(Consts::E_UIOffLineAward);
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0], std::string(Consts::E_UIOffLineAward) + " " + Amount(Saver::GetOffLineAward(3600)));
}

TEST_F(TimerTest, ExitTimeIsStoredWhenTheAppGoesToTheBackgroundAndWhenItEnds) {
    Wait(2.0f);
    engine::World::Get().SetPaused(true);
    EXPECT_EQ(StoredExitTime(), Saver::GetNowTime());
    engine::Platform::Get().AdvanceClock(50.0);
    engine::World::Get().SetPaused(false);
    Wait(5.0f);
    engine::World::Get().Shutdown();
    EXPECT_EQ(StoredExitTime(), Saver::GetNowTime());
    EXPECT_EQ(Log().back(), "exitAppTime  离开游戏   :" + std::to_string(Saver::GetNowTime()));
}

// A farm that earns while the game is closed: its first pasture at its top level.
class EarningTimerTest : public TimerTest {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        TimerTest::PrepareStore(store);
        Saver::SetAreaLevel(1, 5);
    }
};

// Away an hour, back for half a second, away half an hour: both absences fall within one award's wait,
// and the award pays for both.
TEST_F(EarningTimerTest, TwoAbsencesWithinTheAwardsWaitAreBothPaid) {
    Wait(1.6f);
    ASSERT_FALSE(Timer::Instance()->IsEnter);
    Background(3600.0);
    Wait(0.5f);
    Background(1800.0);
    Wait(1.6f);
    EXPECT_GT(Saver::GetOffLineAward(5400), Saver::GetOffLineAward(3600));
    EXPECT_EQ(Saver::GetUnclaimedOffLineAward(), Saver::GetOffLineAward(5400));
}

// A game killed after ten minutes of play and started five seconds later pays at most the minute since
// the exit time was last kept, never the ten minutes played.
TEST_F(EarningTimerTest, AKilledSessionsPlayingTimeIsNotPaidAgainAsAnAbsence) {
    Wait(600.0f);
    EXPECT_GE(StoredExitTime(), Saver::GetNowTime() - 60);
    engine::World::Reset();
    MVC::Clear();
    engine::Resources::ClearTemplates();
    engine::Platform::Get().AdvanceClock(5.0);
    StartGame();
    Wait(1.6f);
    ASSERT_GT(Saver::GetOffLineAward(65), 0.0);
    EXPECT_LE(Saver::GetUnclaimedOffLineAward(), Saver::GetOffLineAward(65));
}

struct Absence {
    double seconds;
    std::int32_t pastures;
    bool award;
    bool signIn;
};

class TimerAbsenceTest : public HudFixture, public ::testing::WithParamInterface<Absence> {
protected:
    void PrepareStore(engine::SaveStore& /*store*/) override {
        Saver::SetAreaUnlockCount(GetParam().pastures);
        Saver::SetSignIsTime(true);
    }
};

TEST_P(TimerAbsenceTest, AReturnIsDealtWithOneAndAHalfSecondsLater) {
    const Absence absence = GetParam();
    Wait(2.0f);
    DrainEvents();
    Background(absence.seconds);
    Wait(1.4f);
    const auto early = DrainEvents();
    EXPECT_FALSE(HasEvent(early, Consts::E_UIOffLineAward) || HasEvent(early, Consts::E_UISignIn));
    Wait(0.2f);
    const auto events = DrainEvents();
    if (absence.award)
        EXPECT_TRUE(
            HasEvent(events, std::string(Consts::E_UIOffLineAward) + " " +
                                 Amount(Saver::GetOffLineAward(static_cast<std::int32_t>(absence.seconds)))));
    else
        EXPECT_FALSE(HasEvent(events, Consts::E_UIOffLineAward));
    EXPECT_EQ(HasEvent(events, Consts::E_UISignIn), absence.signIn);
    EXPECT_FALSE(Timer::Instance()->IsEnter);
}

// An award follows an absence of 30 s or more; a shorter one (or a clock set back) may open the sign-in,
// but only once three pastures are open.
INSTANTIATE_TEST_SUITE_P(Absences, TimerAbsenceTest,
                         ::testing::Values(Absence{29.0, 3, false, true}, Absence{30.0, 3, true, false},
                                           Absence{29.0, 2, false, false}, Absence{-100.0, 3, false, true},
                                           Absence{3 * 3600.0, 2, true, false}),
                         [](const auto& info) {
                             const auto seconds = static_cast<long long>(std::abs(info.param.seconds));
                             return std::to_string(seconds) + (info.param.seconds < 0 ? "sBack" : "sAway") +
                                    std::to_string(info.param.pastures) + "Pastures";
                         });
