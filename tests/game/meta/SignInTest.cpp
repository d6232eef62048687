#include "economy/NumberHelper.h"
#include "meta/UISignIn.h"
#include "tests/game/meta/MetaFixture.h"

// The daily sign-in, driven by its claim control and by the game clock.
class SignInTest : public MetaFixture {
protected:
    static constexpr const char* Board = "MenuCanvas/UISignIn/Plane/";
    static constexpr const char* Claim = "MenuCanvas/UISignIn/Plane/btn_get";

    void SetUp() override {
        m_AutoStart = false;
        GameFixture::SetUp();
    }

    // Starts on a save whose next day to claim is `day`; pasture 1 stands at its top level 5 so that the
    // coin days pay something.
    void StartOnDay(std::int32_t day) {
        m_Save["AreaLevel1"] = std::int32_t{5};
        m_Save["SignIn"] = day;
        PrepareStore(Store());
        StartGame();
    }

    // Starts with nothing to claim until the boundary `secondsAhead` from now.
    void StartWaiting(std::int32_t day, std::int64_t secondsAhead) {
        m_Save["SignIsTime"] = false;
        m_Save["FixedUndateTime"] = static_cast<std::int64_t>(StartClock) + secondsAhead;
        StartOnDay(day);
    }

    // Opens the panel as the top bar's sign-in button does, and lets it pop up.
    void OpenPanel() {
        MVC::Send(Events::UISignIn);
        Wait(0.4f);
    }

    static std::string Day(int i) { return std::string(Board) + "day[" + std::to_string(i) + "]"; }
    int MarkedDays() const {
        int marked = 0;
        for (int i = 0; i < UISignIn::Days; ++i)
            marked += ActiveAt(Day(i) + "/img_SignsOk") ? 1 : 0;
        return marked;
    }
    std::string CountDown() const { return TextAt(std::string(Board) + "txt_CountDown"); }
    static double CoinsOfDay(int i) {
        static constexpr int Hours[] = {2, 4, 0, 8, 0, 12, 0};
        return Saver::GetOffLineAward(Hours[i] * 360);
    }

    static int Count(const std::vector<std::string>& events, const std::string& name) {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&name](const std::string& line) {
            return line == name || line.rfind(name + " ", 0) == 0;
        }));
    }

    // Leaves the app, lets `seconds` pass on the device clock and comes back.
    void AwayFor(double seconds) {
        engine::World::Get().SetPaused(true);
        engine::Platform::Get().AdvanceClock(seconds);
        engine::World::Get().SetPaused(false);
    }
};

// One day of the week: its index and the gems it pays (none on a coin day).
struct SignInDay {
    std::int32_t day;
    double gems;
};

class SignInDayTest : public SignInTest, public ::testing::WithParamInterface<SignInDay> {};

TEST_P(SignInDayTest, ClaimPaysTheDayAndBooksIt) {
    const SignInDay c = GetParam();
    StartOnDay(c.day);
    OpenPanel();
    const std::string card = Day(c.day);
    ASSERT_TRUE(ActiveAt(card + "/img_canGet"));
    ASSERT_TRUE(ActiveAt(Claim));
    EXPECT_EQ(TextAt(std::string(Claim) + "/txt_get"), "Claim");
    EXPECT_EQ(MarkedDays(), c.day);
    const double coins = c.gems > 0 ? 0.0 : CoinsOfDay(c.day);
    const std::string shown =
        c.gems > 0 ? std::to_string(static_cast<int>(c.gems)) : NumberHelper::DoubleToStringScientific(coins);
    EXPECT_EQ(TextAt(card + "/txt_awards"), "+" + shown);
    const double coinsBefore = Saver::GetCoin();
    DrainEvents();

    Tap(Claim);

    const std::vector<std::string> events = DrainEvents();
    EXPECT_EQ(Saver::GetGems(), c.gems);
    EXPECT_EQ(Store().Load<std::int32_t>("SignIn"), (c.day + 1) % UISignIn::Days);
    EXPECT_FALSE(Store().Load<bool>("SignIsTime"));
    EXPECT_TRUE(ActiveAt(card + "/img_SignsOk"));
    EXPECT_EQ(TextAt(card + "/txt_awards"), "");
    EXPECT_FALSE(ActiveAt(Claim));
    EXPECT_EQ(Count(events, Consts::E_SignTipsClose), 1);
    EXPECT_EQ(Count(events, Consts::E_CheckGeniusUpgrade), c.gems > 0 ? 1 : 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "E_GeniusTips true"), c.gems > 0 ? 1 : 0)
        << "gems that arrive make the talent button pulse";
    if (c.gems == 0) {
        ASSERT_GT(coins, 0.0);
        Wait(2.5f);
        EXPECT_EQ(Saver::GetCoin(), coinsBefore + coins) << "the coins fly to the counter and are stored";
    }
}

INSTANTIATE_TEST_SUITE_P(Week, SignInDayTest,
                         ::testing::Values(SignInDay{0, 0}, SignInDay{1, 0}, SignInDay{2, 30},
                                           SignInDay{3, 0}, SignInDay{4, 50}, SignInDay{5, 0},
                                           SignInDay{6, 100}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day + 1); });

TEST_F(SignInTest, DaySevenStartsTheWeekAgain) {
    StartOnDay(6);
    OpenPanel();
    EXPECT_EQ(MarkedDays(), 6);
    const UISignIn& signIn = *Find("MenuCanvas/UISignIn")->GetComponent<UISignIn>();
    ASSERT_NE(signIn.btn_genius, nullptr);
    EXPECT_EQ(signIn.btn_genius, Find("MenuCanvas/UITop//btn_Genius")) << "the gems fly to the talent button";
    Tap(Claim);
    EXPECT_EQ(Saver::GetGems(), 100.0);
    EXPECT_EQ(Store().Load<std::int32_t>("SignIn"), 0);
    Tap(std::string(Board) + "btn_Hide");
    Wait(0.4f);
    EXPECT_FALSE(ActiveAt("MenuCanvas/UISignIn"));

    AwayFor(86400.0);
    Wait(1.1f);
    ASSERT_TRUE(Saver::GetSignIsTime()) << "the clock opens the next day";
    OpenPanel();
    EXPECT_EQ(MarkedDays(), 0);
    EXPECT_TRUE(ActiveAt(Day(0) + "/img_canGet"));
    EXPECT_FALSE(ActiveAt(Day(6) + "/img_canGet"));
    EXPECT_EQ(TextAt(Day(6) + "/txt_awards"), "+100");
    EXPECT_TRUE(ActiveAt(Claim));
}

TEST_F(SignInTest, NothingWaitingShowsTheWeekAndTheCountDown) {
    StartWaiting(3, 3600);
    OpenPanel();
    EXPECT_EQ(MarkedDays(), 3);
    EXPECT_EQ(TextAt(Day(1) + "/txt_awards"), "");
    EXPECT_EQ(TextAt(Day(4) + "/txt_awards"), "+50");
    EXPECT_FALSE(ActiveAt(Day(3) + "/img_canGet"));
    EXPECT_FALSE(ActiveAt(Claim));
    EXPECT_FALSE(ActiveAt(std::string(Board) + "btn_Free"));
    const std::int64_t left = static_cast<std::int64_t>(StartClock) + 3600 - GameTime();
    EXPECT_EQ(CountDown(), Saver::TimeCycle(left) + "  Claim after");
    EXPECT_EQ(TextAt(std::string(Board) + "txt_title"), "Daily Rewards");
    EXPECT_EQ(TextAt(Day(3) + "/txt_days"), "Day 4");
}

TEST_F(SignInTest, BoundaryPassingWhileOpenLightsTodayAndPaysOnce) {
    StartWaiting(1, 3);
    OpenPanel();
    ASSERT_FALSE(ActiveAt(Claim));
    Wait(4.0f);
    EXPECT_TRUE(ActiveAt(Day(1) + "/img_canGet"));
    EXPECT_TRUE(ActiveAt(Claim));
    EXPECT_EQ(CountDown(), "");
    Tap(Claim);
    EXPECT_EQ(Store().Load<std::int32_t>("SignIn"), 2);

    Wait(3.0f);
    EXPECT_FALSE(Saver::GetSignIsTime());
    EXPECT_FALSE(ActiveAt(Claim));
    EXPECT_NE(CountDown(), "");
}

// Coming back past the boundary, the day may only light once the clock has booked it; a claim made
// before the clock's next tick would otherwise be followed by the same day opening again.
TEST_F(SignInTest, ReturnPastTheBoundaryOpensTheDayOnlyOnce) {
    StartWaiting(0, 600);
    OpenPanel();
    const std::int64_t ticked = GameTime();
    while (GameTime() == ticked)
        Step();
    AwayFor(900.0);
    int frames = 0;
    for (; frames < 120 && !ActiveAt(Claim); ++frames)
        Step();
    ASSERT_TRUE(ActiveAt(Claim));
    EXPECT_GT(Saver::GetUpdateTime(), GameTime()) << "the day lit before the clock moved the boundary";
    Tap(Claim);
    Wait(3.0f);
    EXPECT_FALSE(Saver::GetSignIsTime()) << "the claimed day opened again";
    EXPECT_EQ(Store().Load<std::int32_t>("SignIn"), 1);
}

// Days away with the panel open still give one reward on the return, and the countdown runs to the
// clock's next boundary.
TEST_F(SignInTest, ReturnDaysPastTheBoundaryWithThePanelOpenPaysOnce) {
    StartWaiting(0, 600);
    OpenPanel();
    AwayFor(3 * 86400.0);
    Step();
    ASSERT_TRUE(ActiveAt(Claim));
    Tap(Claim);
    Wait(1.0f);
    EXPECT_FALSE(ActiveAt(Claim)) << "the claimed day opened again";
    EXPECT_EQ(Store().Load<std::int32_t>("SignIn"), 1);
    EXPECT_EQ(CountDown(), Saver::TimeCycle(Saver::GetUpdateTime() - GameTime()) + "  Claim after");
}

TEST_F(SignInTest, ClaimingTwiceInADayIsRefused) {
    StartOnDay(2);
    OpenPanel();
    Tap(Claim);
    ASSERT_EQ(Saver::GetGems(), 30.0);
    std::string error;
    EXPECT_FALSE(engine::Input::Tap(Object(Claim), &error)) << "the claim control is hidden";
    MVC::Send(Events::VideoSignBack);
    EXPECT_EQ(Saver::GetGems(), 30.0);
    EXPECT_EQ(Store().Load<std::int32_t>("SignIn"), 3);
}

TEST_F(SignInTest, RewardVideoPaysTheDayTwice) {
    StartOnDay(4);
    OpenPanel();
    MVC::Send(Events::VideoSignBack);
    EXPECT_EQ(Saver::GetGems(), 100.0);
    EXPECT_EQ(Store().Load<std::int32_t>("SignIn"), 5);
}

TEST_F(SignInTest, VideoWithNothingWaitingPaysNothing) {
    StartWaiting(2, 3600);
    DrainEvents();
    MVC::Send(Events::VideoSignBack);
    OpenPanel();
    MVC::Send(Events::VideoSignBack);
    EXPECT_EQ(Count(DrainEvents(), Consts::E_GoldFlyEffect), 0);
    EXPECT_EQ(Store().Load<std::int32_t>("SignIn"), 2);
    EXPECT_FALSE(Saver::GetSignIsTime());
}

TEST_F(SignInTest, RestartKeepsTheClaimedDays) {
    StartOnDay(1);
    OpenPanel();
    Tap(Claim);
    Restart();
    OpenPanel();
    EXPECT_EQ(MarkedDays(), 2);
    EXPECT_FALSE(ActiveAt(Claim));
    EXPECT_NE(CountDown(), "");
}

// A day outside the week is a damaged save: the start stops before the panel could index past its days.
TEST_F(SignInTest, DayOutsideTheWeekStopsTheStart) {
    for (const std::int32_t day : {-1, UISignIn::Days}) {
        m_Save["SignIn"] = day;
        PrepareStore(Store());
        EXPECT_THROW(StartGame(), engine::StoreError) << day;
        EXPECT_EQ(Store().Load<std::int32_t>("SignIn"), day);
        engine::World::Reset();
        MVC::Clear();
    }
}
