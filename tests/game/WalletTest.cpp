#include "economy/Wallet.h"

#include "GameFixture.h"
#include "bus/Events.h"
#include "bus/View.h"
#include "economy/Saver.h"

#include <string>
#include <vector>

namespace {

// Registered after the farm's views: notes the totals the wallet holds as each coin event reaches it.
class TotalsProbe : public View {
public:
    std::string Name() const override { return "V_TotalsProbe"; }
    void RegisterEvents() override {
        Listen(Events::UpdateCoin, [this](const UpdateCoinArgs&) { Note("UpdateCoin"); });
        Listen(Events::GoldFlyEffect, [this](const GoldFlyArgs&) { Note("GoldFlyEffect"); });
    }

    std::vector<std::string> m_Seen;

private:
    void Note(const std::string& event) {
        const Wallet& wallet = *Wallet::Instance();
        m_Seen.push_back(event + " coins=" + std::to_string(static_cast<int>(wallet.Coins())) +
                         " gems=" + std::to_string(static_cast<int>(wallet.Gems())));
    }
};

// A new game: 100 coins, no gems.
class WalletTest : public GameFixture {
protected:
    Wallet& TheWallet() { return *Wallet::Instance(); }
};

TEST_F(WalletTest, ScreensHearOfAChangeOnlyOnceTheTotalIsStored) {
    TotalsProbe& probe = engine::World::Get().CreateRoot("probe").AddComponent<TotalsProbe>();
    MVC::RegisterView(&probe);
    DrainEvents();

    MVC::Send(Events::UpdateCoin, {25.0});
    MVC::Send(Events::UpdateCoin, {-5.0});
    MVC::Send(Events::GoldFlyEffect, {40.0, {}, {}, false});
    MVC::Send(Events::GoldFlyEffect, {7.0, {}, {}, true});
    EXPECT_EQ(probe.m_Seen,
              (std::vector<std::string>{"UpdateCoin coins=125 gems=0", "UpdateCoin coins=120 gems=0",
                                        "GoldFlyEffect coins=160 gems=0", "GoldFlyEffect coins=160 gems=7"}));
    EXPECT_EQ(Saver::GetCoin(), 160.0);
    EXPECT_EQ(Saver::GetGems(), 7.0);
    const std::vector<std::string> events = DrainEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 2),
              (std::vector<std::string>{"E_UpdateCoin coinNum=25", "E_CheckUprgade 125"}))
        << "each new coin total is announced inside the change";
}

// Every frame ends with the store holding the wool the warehouse holds, shearings included, so a game
// killed after any frame loses none of it.
TEST_F(WalletTest, ShornWoolIsStoredInTheFrameItIsShorn) {
    int changes = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const double before = TheWallet().Wool();
        Step();
        changes += TheWallet().Wool() != before;
        ASSERT_EQ(Saver::GetWoolNum(), TheWallet().Wool()) << "frame " << frame;
    }
    EXPECT_GT(changes, 1) << "sheep were shorn and the truck loaded";
}

TEST_F(WalletTest, GemsArePaidOnlyInFull) {
    struct Case {
        double m_Gems;
        double m_Price;
        bool m_Paid;
        double m_Left;
    };
    for (const Case& c : {Case{50.0, 30.0, true, 20.0}, Case{30.0, 30.0, true, 0.0},
                          Case{20.0, 30.0, false, 20.0}, Case{0.0, 0.0, true, 0.0}}) {
        Saver::SetGems(c.m_Gems);
        EXPECT_EQ(TheWallet().SpendGems(c.m_Price), c.m_Paid) << c.m_Gems << " gems, price " << c.m_Price;
        EXPECT_EQ(TheWallet().Gems(), c.m_Left) << c.m_Gems << " gems, price " << c.m_Price;
    }
}

} // namespace
