#include "economy/NumberHelper.h"
#include "tests/game/panels/PanelFixture.h"
#include "ui/MenuCanvas.h"

namespace {

constexpr const char* Claim = "MenuCanvas/Off_LineAward//btn_GetFreeOffLineAward";
constexpr const char* Counter = "MenuCanvas/CoinBar/txt_coin";

// A player with a few coins claims a large award and spends from it before the counter has caught up.
class HeldCoinCounterTest : public PanelFixture {
protected:
    HeldCoinCounterTest() { m_Coins = 20.0; }

    MenuCanvas& Canvas() const { return *Find("MenuCanvas")->GetComponent<MenuCanvas>(); }

    // The counter shows the total held, in its own figures, and never less than nothing.
    void ExpectCounterShowsTheHeldTotal(const std::string& when) {
        const double held = Saver::GetCoin();
        EXPECT_GE(Canvas().Coins(), 0.0) << when;
        EXPECT_DOUBLE_EQ(Canvas().Coins(), held) << when;
        EXPECT_EQ(TextOf(Counter), NumberHelper::DoubleToStringScientific(held)) << when;
    }

    void ClaimAward(double coins) {
        Popup().ShowOffLineAwardPlane(coins);
        Settle();
        Tap(Claim);
    }
};

TEST_F(HeldCoinCounterTest, PurchasesDuringAnAwardsCountUpEndItAtTheHeldTotal) {
    ClaimAward(5000.0);
    OpenPasturePanel(1);
    for (int purchase = 1; purchase <= 3; ++purchase) {
        Tap(UpgradePrice);
        ExpectCounterShowsTheHeldTotal("right after purchase " + std::to_string(purchase));
        Step(3);
    }
    ASSERT_LT(Saver::GetCoin(), 5020.0) << "the purchases were paid";
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        ExpectCounterShowsTheHeldTotal("frame " + std::to_string(frame) + " after the purchases");
    }
}

TEST_F(HeldCoinCounterTest, ACountUpLeftAloneEndsAtTheHeldTotalWithoutPassingIt) {
    ClaimAward(1234.5);
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        EXPECT_LE(Canvas().Coins(), Saver::GetCoin()) << "frame " << frame;
    }
    ExpectCounterShowsTheHeldTotal("after the count-up");
}

} // namespace
