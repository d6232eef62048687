#include "data/StaticData.h"
#include "tests/game/panels/PanelFixture.h"

namespace {

constexpr const char* WarehousePanel = "MenuCanvas/Sell_Uprgade";
constexpr const char* WarehousePrice = "MenuCanvas/Sell_Uprgade/Plane/btn_price";

std::string Part(const std::string& name) {
    return std::string("MenuCanvas/Sell_Uprgade//") + name;
}

class WarehouseUpgradeTest : public PanelFixture {
protected:
    // Enough for every warehouse level.
    WarehouseUpgradeTest() { m_Coins = 1e40; }
    void OpenWarehousePanel() { Tap("MenuCanvas/UIBG//SellPage/btn_upgrade"); }
    int TopLevel() const { return static_cast<int>(StaticData::Instance()->MachineInfo().size()); }
};

TEST_F(WarehouseUpgradeTest, PageButtonOpensThePanelOnTheNextLevel) {
    OpenWarehousePanel();
    ASSERT_TRUE(Shown(WarehousePanel));
    EXPECT_EQ(TextOf(Part("txt_title")), "Warehouse");
    EXPECT_EQ(TextOf(Part("txt_Capacity")), "Volume");
    EXPECT_EQ(TextOf(Part("txt_level")), "1");
    EXPECT_EQ(TextOf(Part("txt_cruuSpeed")), "100%");
    EXPECT_EQ(TextOf(Part("txt_nextSpeed")), "+10%");
    EXPECT_EQ(TextOf(Part("txt_cruuCapacity")), "50");
    EXPECT_EQ(TextOf(Part("txt_nextCapacity")), "+50");
    EXPECT_EQ(TextOf(Part("txt_upgradePirce")), "200");
    EXPECT_EQ(SpriteOf(WarehousePrice), "Sprites/UI/btn_price0");
    EXPECT_TRUE(Shown(Part("img_coins")));
}

TEST_F(WarehouseUpgradeTest, UpgradesToTheTopLevelWhereThePanelStaysOpenOnFull) {
    OpenWarehousePanel();
    for (int level = 1; level < TopLevel(); ++level)
        Tap(WarehousePrice);
    EXPECT_TRUE(Shown(WarehousePanel)) << "the warehouse panel stays open at the top";
    EXPECT_EQ(Saver::GetMachineLevel(), TopLevel());
    EXPECT_EQ(TextOf(Part("txt_upgradePirce")), "Full");
    EXPECT_EQ(SpriteOf(WarehousePrice), "Sprites/UI/btn_price1");
    EXPECT_FALSE(Find(WarehousePrice)->GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(Shown(Part("img_coins")));
    EXPECT_EQ(Warehouse().txt_level->GetText(), "Full") << "the page follows the purchase's coin change";

    const double coins = Saver::GetCoin();
    Tap(WarehousePrice);
    EXPECT_EQ(Saver::GetCoin(), coins) << "nothing more is sold";
    Tap(Part("btn_Close"));
    EXPECT_FALSE(Shown(WarehousePanel));
}

// Opened on a save already at the top level, the panel shows that level's figures, not the empty labels it
// was built with.
TEST_F(WarehouseUpgradeTest, OpenedAtTheTopLevelItShowsTheTopLevelsFigures) {
    OpenWarehousePanel();
    for (int level = 1; level < TopLevel(); ++level)
        Tap(WarehousePrice);
    const std::vector<std::string> labels = {"txt_level", "txt_cruuSpeed", "txt_cruuCapacity"};
    std::vector<std::string> shown;
    for (const std::string& label : labels)
        shown.push_back(TextOf(Part(label)));
    EXPECT_EQ(shown[0], std::to_string(TopLevel())) << "the purchase of the top level shows it";
    RestartGame();
    OpenWarehousePanel();
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(TextOf(Part(labels[i])), shown[i]) << labels[i];
    EXPECT_EQ(TextOf(Part("txt_nextSpeed")), "");
    EXPECT_EQ(TextOf(Part("txt_upgradePirce")), "Full");
}

class PoorWarehouseTest : public WarehouseUpgradeTest {
protected:
    PoorWarehouseTest() { m_Coins = 150.0; }
};

TEST_F(PoorWarehouseTest, CoinChangesRefreshTheOpenWarehousePanel) {
    OpenWarehousePanel();
    EXPECT_EQ(SpriteOf(WarehousePrice), "Sprites/UI/btn_price1");
    MVC::Send(Events::UpdateCoin, UpdateCoinArgs{50.0});
    Settle();
    EXPECT_EQ(SpriteOf(WarehousePrice), "Sprites/UI/btn_price0");
}

} // namespace
