#include "engine/ui/RectTransform.h"
#include "tests/game/panels/PanelFixture.h"

#include <cmath>

namespace {

std::string Part(const std::string& name) {
    return std::string("MenuCanvas/UpgradePlane//") + name;
}

class PastureUpgradeTest : public PanelFixture {
protected:
    float PlaneHeight() const {
        return Find("MenuCanvas/UpgradePlane/Plane")->GetComponent<engine::RectTransform>()->Size().y;
    }

    int StarsShown() const {
        int shown = 0;
        for (engine::Image* star : UpgradePanel().img_stars)
            shown += star->Object().ActiveInHierarchy() ? 1 : 0;
        return shown;
    }

    double PriceToTop(int id) const {
        double total = 0.0;
        const int top = static_cast<int>(Saver::GetAreaData(id).size());
        for (int level = 1; level < top; ++level)
            total += Saver::GetPrice(id, level);
        return total;
    }

    // Upgrades pasture 1 to its top level and resets it from its panel.
    void UpgradeAndReset() {
        OpenPasturePanel(1);
        BuyToTopLevel();
        OpenPasturePanel(1);
        Tap(UpgradePrice);
    }
};

TEST_F(PastureUpgradeTest, PastureButtonOpensItsPanelWithTheFiguresOfTheNextLevel) {
    OpenPasturePanel(1);
    ASSERT_TRUE(Shown(Upgrade));
    EXPECT_EQ(UpgradePanel().AreaID(), 1);
    EXPECT_EQ(TextOf(Part("txt_titlt")), "Sheepcote 1");
    EXPECT_EQ(TextOf(Part("txt_level1")), "Level");
    EXPECT_EQ(TextOf(Part("txt_item1")), "Quantity");
    EXPECT_EQ(TextOf(Part("txt_item2")), "Speed");
    EXPECT_EQ(TextOf(Part("txt_item3")), "Output");
    EXPECT_EQ(TextOf(Part("txt_level")), "1");
    EXPECT_EQ(TextOf(Part("txt_cruuNum")), "1");
    EXPECT_EQ(TextOf(Part("txt_nextNum")), "+1");
    EXPECT_EQ(TextOf(Part("txt_cruuSpeed")), "100%") << "level 1 is the speed's base";
    EXPECT_EQ(TextOf(Part("txt_nextSpeed")), "+20%");
    EXPECT_EQ(TextOf(Part("txt_cruuPirce")), "10");
    EXPECT_EQ(TextOf(Part("txt_nextPirce")), "+10");
    EXPECT_EQ(TextOf(Part("txt_upgradePirce")), "100");
    EXPECT_EQ(TextOf(Part("txt_tips")), "");
    EXPECT_TRUE(Shown(Part("btn_Image")));
    EXPECT_FALSE(Shown(Part("img_ADS")));
    EXPECT_FALSE(Shown(Part("starsItems")));
    EXPECT_EQ(PlaneHeight(), 1050.0f);
}

struct PurchaseCase {
    double m_Coins;
    int m_Level;        // pasture level after one press of the price button
    const char* m_Face; // face of the price button after it
};

class PastureAffordTest : public PastureUpgradeTest, public ::testing::WithParamInterface<PurchaseCase> {
protected:
    PastureAffordTest() { m_Coins = GetParam().m_Coins; }
};

TEST_P(PastureAffordTest, PriceButtonBuysOnlyWhatTheCoinsPayAndShowsWhatIsLeft) {
    const PurchaseCase c = GetParam();
    OpenPasturePanel(1);
    DrainEvents();
    Tap(UpgradePrice);
    EXPECT_EQ(UpgradePanel().Level(), c.m_Level);
    EXPECT_EQ(AreaAt(1).Level(), c.m_Level) << "the farm takes the level at once";
    EXPECT_EQ(SpriteOf(UpgradePrice), c.m_Face);
    const auto spent = EventsNamed(Consts::E_UpdateCoin);
    if (c.m_Level == 1) {
        EXPECT_TRUE(spent.empty());
        return;
    }
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0], "E_UpdateCoin coinNum=-100");
    EXPECT_EQ(Saver::GetCoin(), c.m_Coins - 100.0);
    EXPECT_EQ(TextOf(Part("txt_upgradePirce")), "200");
}

INSTANTIATE_TEST_SUITE_P(Coins, PastureAffordTest,
                         ::testing::Values(PurchaseCase{99.0, 1, "Sprites/UI/btn_price1"},
                                           PurchaseCase{299.0, 2, "Sprites/UI/btn_price1"},
                                           PurchaseCase{300.0, 2, "Sprites/UI/btn_price0"}));

class PoorPastureTest : public PastureUpgradeTest {
protected:
    PoorPastureTest() { m_Coins = 0.0; }
};

TEST_F(PoorPastureTest, CoinChangesRefreshTheOpenPanelOnly) {
    OpenPasturePanel(1);
    ASSERT_EQ(SpriteOf(UpgradePrice), "Sprites/UI/btn_price1");
    MVC::Send(Events::UpdateCoin, UpdateCoinArgs{150.0});
    Settle();
    EXPECT_EQ(SpriteOf(UpgradePrice), "Sprites/UI/btn_price0") << "the counted-up coins pay the level";
    Tap(Part("btn_close"));
    MVC::Send(Events::UpdateCoin, UpdateCoinArgs{-150.0});
    EXPECT_EQ(SpriteOf(UpgradePrice), "Sprites/UI/btn_price0") << "a closed panel is left alone";
}

TEST_F(PastureUpgradeTest, BuyingTheLastLevelClosesThePanelAndReopensOnTheResetOffer) {
    OpenPasturePanel(1);
    DrainEvents();
    BuyToTopLevel();
    const int top = static_cast<int>(Saver::GetAreaData(1).size());
    EXPECT_EQ(Saver::GetAreaLevel(1), top);
    EXPECT_EQ(AreaAt(1).Level(), top);
    EXPECT_EQ(Saver::GetCoin(), m_Coins - PriceToTop(1));
    const auto events = DrainEvents();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("E_UpdateAreaLevel", 0) == 0; }),
              top - 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "E_UpdateAreaInfo areaID=1 areaLevel=0 resetLevel=0"),
              1);

    OpenPasturePanel(1);
    EXPECT_EQ(PlaneHeight(), 1250.0f);
    EXPECT_TRUE(Shown(Part("starsItems")));
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_EQ(TextOf(Part("txt_level")), "Max");
    for (const char* gain : {"txt_nextNum", "txt_nextSpeed", "txt_nextPirce"})
        EXPECT_EQ(TextOf(Part(gain)), "Full") << gain;
    EXPECT_EQ(TextOf(Part("txt_cruuNum")), std::to_string(Saver::GetAreaData(1).at(top).Capacity));
    EXPECT_EQ(TextOf(Part("txt_upgradePirce")), "Reset");
    EXPECT_EQ(TextOf(Part("txt_tips")),
              "Reset the sheepcote back to level 1\n<color=#B0301F>Double wool</color>  "
              "Revenues <color=#B0301F>+2%</color>");
    EXPECT_FALSE(Shown(Part("btn_Image")));
    EXPECT_EQ(SpriteOf(UpgradePrice), "Sprites/UI/btn_price0") << "the reset is always offered";
}

TEST_F(PastureUpgradeTest, ResetTalentRaisesThePromisedRevenueBonus) {
    OpenPasturePanel(1);
    BuyToTopLevel();
    TheState().Talents.Bonuses.at(6) = 0.05f;
    OpenPasturePanel(1);
    EXPECT_NE(TextOf(Part("txt_tips")).find("Revenues <color=#B0301F>+7%</color>"), std::string::npos);
}

TEST_F(PastureUpgradeTest, EachResetAddsAStarDoublesTheWoolAndRaisesEverySale) {
    for (int reset = 1; reset <= UpgradePlane::MaxResetLevel; ++reset) {
        SCOPED_TRACE("reset " + std::to_string(reset));
        OpenPasturePanel(1);
        BuyToTopLevel();
        OpenPasturePanel(1);
        EXPECT_EQ(StarsShown(), reset - 1);
        DrainEvents();
        Tap(UpgradePrice);
        EXPECT_FALSE(Shown(Upgrade)) << "a reset closes the panel";
        EXPECT_EQ(Saver::GetAreaLevel(1), 1);
        EXPECT_EQ(Saver::GetAreaResetLevel(1), reset);
        EXPECT_EQ(Saver::GetAllResetNum(), reset);
        EXPECT_EQ(TheState().AllResetNum, reset);
        EXPECT_FLOAT_EQ(Saver::GetSellYieldBuff(TheState().AllResetNum),
                        1.0f + 0.02f * static_cast<float>(reset));
        EXPECT_EQ(AreaAt(1).Level(), 1);
        EXPECT_EQ(AreaAt(1).ResetLevel(), reset);
        const auto info = EventsNamed(Consts::E_UpdateAreaInfo);
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0], "E_UpdateAreaInfo areaID=1 areaLevel=" + std::to_string(reset) + " resetLevel=0");
        Settle();
        EXPECT_TRUE(AreaAt(1).Stars.at(static_cast<std::size_t>(reset - 1))->ActiveSelf())
            << "the star lands on the farm";

        OpenPasturePanel(1);
        EXPECT_EQ(TextOf(Part("txt_level")), "1");
        EXPECT_FALSE(Shown(Part("starsItems")));
        EXPECT_EQ(TextOf(Part("txt_cruuPirce")), std::to_string(10 << reset))
            << "wool doubles with each reset";
        Tap(Part("btn_close"));
    }
}

TEST_F(PastureUpgradeTest, AfterThreeResetsThePastureShowsMaxAndOffersNoMore) {
    for (int reset = 1; reset <= UpgradePlane::MaxResetLevel; ++reset)
        UpgradeAndReset();
    OpenPasturePanel(1);
    BuyToTopLevel();
    Settle();
    EXPECT_EQ(AreaAt(1).txt_upgrade->GetText(), "MAX");
    EXPECT_EQ(AreaAt(1).btn_upgrade->TargetImage()->GetSprite().m_Path, "Sprites/btn_max");
    engine::GameObject& button = AreaAt(1).btn_upgrade->Object();
    engine::Input::Tap(button);
    EXPECT_FALSE(Shown(Upgrade)) << "a pasture with no reset left opens no panel";
    EXPECT_EQ(Saver::GetAreaResetLevel(1), UpgradePlane::MaxResetLevel);
}

TEST_F(PastureUpgradeTest, ResetRewardNeverMakesAFourthResetNorTouchesAClosedPanel) {
    MVC::Send(Events::VideoResetBack);
    EXPECT_EQ(Saver::GetAreaResetLevel(1), 0) << "no panel open, nothing to reset";
    EXPECT_EQ(Saver::GetAllResetNum(), 0);
    for (int reset = 1; reset <= UpgradePlane::MaxResetLevel; ++reset)
        UpgradeAndReset();
    OpenPasturePanel(1);
    MVC::Send(Events::VideoResetBack);
    EXPECT_EQ(Saver::GetAreaResetLevel(1), UpgradePlane::MaxResetLevel);
    EXPECT_EQ(Saver::GetAllResetNum(), UpgradePlane::MaxResetLevel);
    EXPECT_EQ(Saver::GetWoolYield(1, 1, Saver::GetAreaResetLevel(1)), 80.0) << "the eightfold wool is kept";
}

TEST_F(PastureUpgradeTest, ClosingWithoutBuyingChangesNothingOnTheFarm) {
    OpenPasturePanel(1);
    DrainEvents();
    Tap(Part("btn_close"));
    EXPECT_FALSE(Shown(Upgrade));
    EXPECT_TRUE(EventsNamed(Consts::E_UpdateAreaInfo).empty());
    EXPECT_TRUE(EventsNamed(Consts::E_SpawnSheep).empty());
}

TEST_F(PastureUpgradeTest, LevelsPaidForSurviveAGameEndedWithThePanelOpen) {
    OpenPasturePanel(1);
    for (int press = 0; press < 3; ++press)
        Tap(UpgradePrice);
    ASSERT_TRUE(Shown(Upgrade));
    const double coins = Saver::GetCoin();
    EXPECT_EQ(Saver::GetAreaLevel(1), 4) << "each level is stored as it is paid";

    RestartGame();
    EXPECT_EQ(Saver::GetCoin(), coins);
    EXPECT_EQ(AreaAt(1).Level(), 4);
    EXPECT_EQ(static_cast<int>(SheepOf(1).size()), Saver::GetAreaData(1).at(4).Capacity);
    OpenPasturePanel(1);
    EXPECT_EQ(TextOf(Part("txt_level")), "4");
}

class ChinesePastureTest : public PastureUpgradeTest {
protected:
    void PrepareStore(engine::SaveStore& store) override {
        PastureUpgradeTest::PrepareStore(store);
        store.Save("IsChinese", true);
        store.Save("AreaLevel1", std::int32_t{5});
    }
};

TEST_F(ChinesePastureTest, TopLevelPanelSpeaksChinese) {
    OpenPasturePanel(1);
    EXPECT_EQ(TextOf(Part("txt_titlt")), "羊圈1");
    EXPECT_EQ(TextOf(Part("txt_level1")), "等级");
    EXPECT_EQ(TextOf(Part("txt_item3")), "产量");
    EXPECT_EQ(TextOf(Part("txt_level")), "最大");
    EXPECT_EQ(TextOf(Part("txt_nextPirce")), "满级");
    EXPECT_EQ(TextOf(Part("txt_upgradePirce")), "重置");
    EXPECT_EQ(TextOf(Part("txt_tips")),
              "重置使该羊圈回到1级\n羊毛产量<color=#B0301F>翻倍</color> 出售收益<color=#B0301F>+2%</color>");
}

class PastureGuideTest : public PastureUpgradeTest {
protected:
    PastureGuideTest() { m_Guide = true; }
    engine::GameObject* FingerParent() const {
        engine::GameObject* finger = Canvas().Finger();
        return finger ? finger->Parent() : nullptr;
    }
};

TEST_F(PastureGuideTest, FingerLeadsFromThePriceButtonToTheCloseControl) {
    OpenPasturePanel(1);
    EXPECT_EQ(FingerParent(), Find(UpgradePrice));
    Tap(UpgradePrice);
    EXPECT_EQ(FingerParent(), Find(Part("btn_close")));
}

// A player who closes the panel without buying is led back to the pasture's button, as often as it
// takes; once a level is bought the guide goes on to the sheep.
TEST_F(PastureGuideTest, ClosingWithoutBuyingBringsTheFingerBackToThePastureButton) {
    const std::string pastureButton = "MenuCanvas/UIBG//Area1/other/btn_upgrade";
    EXPECT_EQ(FingerParent(), Find(pastureButton));
    for (int visit = 0; visit < 2; ++visit) {
        OpenPasturePanel(1);
        Tap(Part("btn_close"));
        EXPECT_EQ(FingerParent(), Find(pastureButton)) << "visit " << visit;
    }
    OpenPasturePanel(1);
    Tap(UpgradePrice);
    Tap(Part("btn_close"));
    ASSERT_NE(FingerParent(), nullptr);
    EXPECT_EQ(FingerParent()->Parent(), Find("MenuCanvas/UIBG//Area1/other/ActivityArea"))
        << "the finger moves on to a sheep";
}

} // namespace
