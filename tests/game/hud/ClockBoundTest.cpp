#include "clock/Timer.h"
#include "economy/Saver.h"
#include "game/Game.h"
#include "tests/game/hud/HudFixture.h"

#include <limits>

// A clock set back, or a save written while the device clock ran ahead: every countdown still ends at
// most its own duration from now, and no wait shows more hours than it can have.
class ClockBoundTest : public HudFixture {
protected:
    static constexpr std::int64_t TenYears = 10 * 365 * 86400;
    static constexpr std::int64_t Day = 86400;

    void SetUp() override {
        m_AutoStart = false;
        GameFixture::SetUp();
    }

    // The save of a game at the speed-up level whose `keys` end ten years from now.
    void StartWithEndsTenYearsAhead(std::initializer_list<const char*> keys) {
        Saver::SetGameLevel(Consts::UnlockSpeedUpLevel);
        Saver::SetDoubleVideoNum(1);
        Saver::SetSignIsTime(false);
        const auto ahead = static_cast<std::int64_t>(StartClock) + TenYears;
        for (const char* key : keys)
            Store().Save(key, ahead);
        StartGame();
    }

    // The app goes to the background, the device clock is set back `seconds`, and the app returns.
    void SetBackInTheBackground(double seconds) {
        engine::World::Get().SetPaused(true);
        engine::Platform::Get().FixClock(engine::Platform::Get().NowSeconds() - seconds);
        engine::World::Get().SetPaused(false);
        Step();
    }

    std::string SpeedUpCountDown() const {
        return TextAt("MenuCanvas/UITop/plane/btn_speedUp/txt_btn_speedUpTime");
    }
};

TEST_F(ClockBoundTest, ASaveFromTheFutureRunsEachBoostAtMostItsDuration) {
    StartWithEndsTenYearsAhead({"GetSpeedUpTime", "GetDoubleTime"});
    Step();
    ASSERT_TRUE(TheState().IsSpeedUpAll);
    ASSERT_TRUE(TheState().IsDoubleYield);
    EXPECT_LE(Top().SpeedUpTime - Now(), UITop::DoubleYieldTime);
    EXPECT_LE(Saver::GetSpeedUpTime() - Now(), UITop::DoubleYieldTime);
    EXPECT_LE(SpeedUpCountDown(), "00:05:00");
    EXPECT_LE(Saver::GetDoubleTime() - Now(), 5 * 60) << "one grant of double income is five minutes";
    EXPECT_LE(Top().txt_countDown->GetText(), "00:05:00");
    Wait(301.0f);
    EXPECT_FALSE(TheState().IsSpeedUpAll);
    EXPECT_FALSE(TheState().IsDoubleYield);
}

TEST_F(ClockBoundTest, AnOfferOrADailyBoundaryFromTheFutureComesWithinItsWait) {
    StartWithEndsTenYearsAhead({"SpeedUpShowTime", "FixedUndateTime"});
    EXPECT_LE(Saver::GetSpeedUpShowTime() - Now(), UITop::SpeedUpBtnShowInterval);
    const std::int64_t wait = Saver::GetUpdateTime() - Now();
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, Day);
    EXPECT_EQ((static_cast<std::int64_t>(StartClock) + TenYears - Saver::GetUpdateTime()) % Day, 0)
        << "the boundary keeps its time of day";
    MVC::Send(Events::UISignIn);
    Wait(0.4f);
    EXPECT_LE(TextAt("MenuCanvas/UISignIn/Plane/txt_CountDown"), "24:00:00  Claim after");
    Wait(UITop::SpeedUpBtnShowInterval + 1.0f);
    EXPECT_TRUE(Active(SpeedUpButton));
}

TEST_F(ClockBoundTest, AClockSetBackAnHourEndsARunningBoostOnTime) {
    Saver::SetGameLevel(Consts::UnlockSpeedUpLevel);
    StartGame();
    Tap(SpeedUpButton);
    Tap(FreeSpeedUp);
    MVC::Send(Events::VideoDoubleBack);
    ASSERT_TRUE(TheState().IsSpeedUpAll);
    SetBackInTheBackground(3600.0);
    EXPECT_LE(Saver::GetSpeedUpTime() - Now(), 120) << "the free speed-up was bought for two minutes";
    EXPECT_LE(Saver::GetDoubleTime() - Now(), 5 * 60);
    Wait(121.0f);
    EXPECT_FALSE(TheState().IsSpeedUpAll);
    Wait(180.0f);
    EXPECT_FALSE(TheState().IsDoubleYield);
}

// After a restart the save does not say which offer was taken, so the longer one bounds it.
TEST_F(ClockBoundTest, AClockSetBackAcrossARestartEndsTheBoostWithinTheLongerOffer) {
    Saver::SetGameLevel(Consts::UnlockSpeedUpLevel);
    StartGame();
    Tap(SpeedUpButton);
    Tap(FreeSpeedUp);
    engine::Platform::Get().FixClock(engine::Platform::Get().NowSeconds() - 3600.0);
    Restart();
    Step();
    EXPECT_LE(Saver::GetSpeedUpTime() - Now(), UITop::DoubleYieldTime);
    Wait(UITop::DoubleYieldTime + 1.0f);
    EXPECT_FALSE(TheState().IsSpeedUpAll);
}

TEST_F(ClockBoundTest, APlatformTimeOutsideTheClockRangeIsIgnored) {
    StartGame();
    const std::int64_t before = Now();
    for (const char* time : {"9223372036854775807", "-9223372036854775808", "253402300800", "946684799"}) {
        Find("Game")->GetComponent<Game>()->TimeBack(time);
        Step();
        EXPECT_LE(Now() - before, 1) << time;
    }
}
