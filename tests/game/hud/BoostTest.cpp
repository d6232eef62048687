/*
 * Follows the top bar's two timed boosts, the speed-up and the double income, through offers,
 * rewards, expiry and restarts. The tests tap the controls or send the reward event, move the
 * clock, and compare the run state and the screen with the end times in the save. Both boosts are
 * kept as an absolute end in game seconds, so the time left is that end minus Now(), and a restart
 * on the same save picks it up again.
 */
#include "clock/Timer.h"
#include "economy/Saver.h"
#include "tests/game/hud/HudFixture.h"

// From level 4 the speed-up is offered on the top bar; double income comes from its reward event.
class BoostTest : public HudFixture {
protected:
    // Puts the level into the save the game starts from, so the offer is already out when a test
    // begins.
    void PrepareStore(engine::SaveStore& /*store*/) override {
        Saver::SetGameLevel(Consts::UnlockSpeedUpLevel);
    }

    std::string SpeedUpCountDown() const {
        return TextAt("MenuCanvas/UITop/plane/btn_speedUp/txt_btn_speedUpTime");
    }
    std::string NextGrantMinutes() const { return TextAt("MenuCanvas/UITop/plane/btn_doubleYiled/txt_time"); }
    // Gives an empty string while the readout is hidden, so one comparison covers both its
    // visibility and its text.
    std::string Readout() const {
        return Active("MenuCanvas/UITop/REV") ? TextAt("MenuCanvas/UITop/REV/txt_buff") : "";
    }
    void GrantDouble() { MVC::Send(Events::VideoDoubleBack); }
};

TEST_F(BoostTest, AnUnansweredOfferLeavesAfter30sAndReturns90sLater) {
    ASSERT_TRUE(Active(SpeedUpButton));
    EXPECT_TRUE(Pressable(SpeedUpButton));
    Wait(29.0f);
    EXPECT_TRUE(Active(SpeedUpButton));
    Wait(1.5f);
    EXPECT_FALSE(Active(SpeedUpButton));
    EXPECT_EQ(Saver::GetSpeedUpShowTime(), Now() + UITop::SpeedUpBtnShowInterval);
    // Counted from the start, this wait ends at 118.5 s and the next at 121 s, on either side of
    // the 120 s (30 + 90) at which the button returns.
    Wait(88.0f);
    EXPECT_FALSE(Active(SpeedUpButton));
    Wait(2.5f);
    EXPECT_TRUE(Active(SpeedUpButton));
}

TEST_F(BoostTest, FreeOfferStartedFromThePanelAfterTheOfferLeftRunsTwoMinutes) {
    Tap(SpeedUpButton);
    ASSERT_TRUE(Active(SpeedUpOffer));
    EXPECT_EQ(TextAt("MenuCanvas/SpeedUpPlane/Plane/txt_info1"), "Last 2 minutes");
    EXPECT_TRUE(Active(FreeSpeedUp));
    EXPECT_FALSE(Active("MenuCanvas/SpeedUpPlane/Plane/btn_video"));
    Wait(31.0f);
    EXPECT_FALSE(Active(SpeedUpButton)) << "the offer is withdrawn while the panel is open";
    ASSERT_TRUE(Active(SpeedUpOffer));

    Tap(FreeSpeedUp);
    const std::int64_t end = Now() + 120;
    EXPECT_EQ(Saver::GetSpeedUpTime(), end);
    EXPECT_TRUE(TheState().IsSpeedUpAll);
    EXPECT_TRUE(Active(SpeedUpButton));
    EXPECT_FALSE(Pressable(SpeedUpButton));
    Wait(0.5f);
    EXPECT_FALSE(Active(SpeedUpOffer));
    EXPECT_EQ(SpeedUpCountDown(), Saver::TimeCycle(end - Now()));

    // This reaches 119.5 s after the tap, still within the 120 s, and the next wait reaches 121 s.
    Wait(119.0f);
    EXPECT_TRUE(TheState().IsSpeedUpAll);
    Wait(1.5f);
    EXPECT_FALSE(TheState().IsSpeedUpAll);
    EXPECT_FALSE(Active(SpeedUpButton));
    // The 90 s run from the end of the boost itself, not from the moment the test looks.
    EXPECT_EQ(Saver::GetSpeedUpShowTime(), end + UITop::SpeedUpBtnShowInterval);
}

TEST_F(BoostTest, DecliningHidesTheButtonFor90s) {
    Tap(SpeedUpButton);
    Tap(DeclineSpeedUp);
    EXPECT_FALSE(Active(SpeedUpButton));
    EXPECT_FALSE(TheState().IsSpeedUpAll);
    EXPECT_EQ(Saver::GetSpeedUpShowTime(), Now() + 90);
    Wait(0.5f);
    EXPECT_FALSE(Active(SpeedUpOffer));
    Wait(60.0f);
    EXPECT_FALSE(Active(SpeedUpButton)) << "the withdrawn 30 s must not bring it back early";
    // Adds up to 91.5 s since the decline, just past the 90.
    Wait(31.0f);
    EXPECT_TRUE(Active(SpeedUpButton));
}

TEST_F(BoostTest, VideoRewardRunsFiveMinutes) {
    // The event starts the boost by itself, with no panel open, and for 300 s where the free offer
    // gives 120.
    MVC::Send(Events::VideoSpeedUpBack);
    EXPECT_EQ(Saver::GetSpeedUpTime(), Now() + 300);
    EXPECT_TRUE(TheState().IsSpeedUpAll);
}

TEST_F(BoostTest, ASpeedUpResumesAfterARestartWithItsRemainingTime) {
    Tap(SpeedUpButton);
    Tap(FreeSpeedUp);
    const std::int64_t end = Saver::GetSpeedUpTime();
    Wait(30.0f);
    Restart();
    EXPECT_TRUE(TheState().IsSpeedUpAll);
    EXPECT_FALSE(Pressable(SpeedUpButton));
    // The end is unchanged by the restart, so about 90 of the 120 s are left after the 30 played.
    EXPECT_EQ(Top().SpeedUpTime, end);
    Step();
    EXPECT_EQ(SpeedUpCountDown(), Saver::TimeCycle(end - Now()));
}

TEST_F(BoostTest, StackedDoubleIncomeGrantsAdd5Then10Then15MinutesUpToTheLongest) {
    struct Grant {
        std::int64_t remaining;
        const char* nextMinutes;
    };
    // The grants add 300, 600 and 900 s, which makes 300, 900 and 1800 in all. The text announces
    // what the next grant would add and stays at 15 from the second one on.
    const Grant grants[] = {{300, "10"}, {900, "15"}, {1800, "15"}};
    for (const Grant& grant : grants) {
        GrantDouble();
        EXPECT_EQ(Top().DoubleTime - Now(), grant.remaining);
        EXPECT_EQ(NextGrantMinutes(), grant.nextMinutes);
    }
    EXPECT_TRUE(TheState().IsDoubleYield);
    EXPECT_EQ(Readout(), "x2");
    Wait(60.0f);
    // With 1740 s left, a full 15 minutes would make 2640, but the total stops at MaxDoubleTime,
    // which is in minutes.
    GrantDouble();
    EXPECT_EQ(Top().DoubleTime - Now(), Top().MaxDoubleTime() * 60) << "a fourth grant only tops up";
    Step();
    EXPECT_FLOAT_EQ(Top().img_timeSlider->FillAmount(), 1.0f);

    // Jumps to the exact end, where the boost must already be over. The grant count goes back to 0
    // with it, so the next grant offers 5 minutes again.
    Timer::Instance()->SetGameTime(Top().DoubleTime);
    Step();
    EXPECT_FALSE(TheState().IsDoubleYield);
    EXPECT_EQ(NextGrantMinutes(), "5");
    EXPECT_EQ(Saver::GetDoubleVideoNum(), 0);
    EXPECT_EQ(Readout(), "");
    EXPECT_FALSE(Active("MenuCanvas/UITop/img_CountDownPlane"));
}

TEST_F(BoostTest, DoubleIncomeGoesOnAfterARestart) {
    GrantDouble();
    const std::int64_t end = Top().DoubleTime;
    Wait(10.0f);
    Restart();
    EXPECT_TRUE(TheState().IsDoubleYield);
    EXPECT_EQ(Top().DoubleTime, end);
    EXPECT_EQ(NextGrantMinutes(), "10");
}

TEST_F(BoostTest, AGrantAfterADoubleIncomeRanOutWhileClosedStartsAfresh) {
    GrantDouble();
    // The clock passes the 300 s granted without a frame being run, so it is the restart that has
    // to notice the end. Had the grant count stayed at 1, the next grant would add 10 minutes
    // instead of 5.
    engine::Platform::Get().AdvanceClock(400.0);
    Restart();
    EXPECT_FALSE(TheState().IsDoubleYield);
    EXPECT_EQ(Saver::GetDoubleVideoNum(), 0);
    GrantDouble();
    EXPECT_EQ(Top().DoubleTime - Now(), 300);
    Step();
    EXPECT_TRUE(TheState().IsDoubleYield);
}

TEST_F(BoostTest, ReadoutShowsTheSaleMultiplierDoubledDuringDoubleIncome) {
    struct Case {
        std::int32_t resets;
        bool doubled;
        const char* shown;
    };
    // Each reset adds 0.02 to the multiplier.
    const Case cases[] = {{0, false, ""}, {0, true, "x2"}, {25, false, "x1.5"}, {25, true, "x3.00"}};
    // With 25 resets the multiplier is 1 + 25 x 0.02 = 1.5, and 3.00 when doubled. At a plain 1
    // the readout is hidden.
    for (const Case& c : cases) {
        TheState().AllResetNum = c.resets;
        TheState().IsDoubleYield = c.doubled;
        // The state is written directly above, so the event is needed to make the readout follow
        // it.
        MVC::Send(Events::UpdateBuffInfo);
        EXPECT_EQ(Readout(), c.shown) << c.resets << " resets, doubled " << c.doubled;
    }
}

// Once the free offers are used up, the start rolls for the offer: the button shows only when it won,
// and a button that shows opens the offer when tapped.
TEST_F(BoostTest, AfterTheFreeOffersTheButtonShowsOnlyWhenTheRollOffersIt) {
    // Marks the free offers as used, since while one is left the button would show without a roll.
    Saver::SetFreeSpeedUpNum(UITop::DefaultFreeSpeedUpNum);
    int hidden = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed for each start makes the rolls, and so the number of hidden buttons, the
        // same on every run.
        engine::Platform::Get().Seed(static_cast<std::uint32_t>(seed));
        Restart();
        if (!Active(SpeedUpButton)) {
            ++hidden;
            continue;
        }
        Tap(SpeedUpButton);
        EXPECT_TRUE(Active(SpeedUpOffer));
        Tap(DeclineSpeedUp);
        Wait(0.5f);
    }
    EXPECT_GT(hidden, 0) << "no roll failed in twelve starts";
    EXPECT_LT(hidden, 12) << "no roll offered the speed-up in twelve starts";
}
