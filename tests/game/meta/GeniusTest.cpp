#include "meta/UIGenius.h"
#include "services/RunState.h"
#include "tests/game/meta/MetaFixture.h"

#include <functional>

// The talent panel, driven by taps on its cells and its buy button.
class GeniusTest : public MetaFixture {
protected:
    static constexpr const char* Board = "MenuCanvas/UIGenius/Plane/";
    static constexpr const char* Detail = "MenuCanvas/UIGenius/Plane/uprgadePlane/";

    void SetUp() override {
        m_AutoStart = false;
        GameFixture::SetUp();
    }

    // Starts on a save with these gems and talent levels (talent index to level).
    void StartWith(double gems, const std::map<int, int>& levels) {
        m_Save["Gems"] = gems;
        m_Save["AreaLevel1"] = std::int32_t{5};
        for (const auto& [id, level] : levels)
            m_Save["GeniusLevel" + std::to_string(id)] = std::int32_t{level};
        PrepareStore(Store());
        StartGame();
    }

    // Opens the panel as the top bar's talent button does, and lets it slide in.
    void OpenPanel() {
        MVC::Send(Events::UIGenius);
        Wait(0.5f);
    }

    static std::string Cell(int id) { return std::string(Board) + "Genius[" + std::to_string(id) + "]"; }
    bool CellOpen(int id) const {
        return SpriteAt(Cell(id)) == "Sprites/Genius/Genius_1_" + std::to_string(id);
    }
    bool Affordable(int id) const { return ActiveAt(Cell(id) + "/img_tips"); }
    std::string Link(int id) const { return SpriteAt(Cell(id) + "/img_indicate"); }
    engine::Button& BuyButton() const {
        return *Object(std::string(Detail) + "btn_Uprgade").GetComponent<engine::Button>();
    }
    std::string Price() const { return TextAt(std::string(Detail) + "btn_Uprgade/pricePlane/txt_price"); }
    std::string State() const { return TextAt(std::string(Detail) + "txt_info"); }
    bool PriceShown() const { return ActiveAt(std::string(Detail) + "btn_Uprgade/pricePlane"); }
    int DetailStars() const { return EarnedStars(std::string(Detail) + "Genius/stars"); }
    int EarnedStars(const std::string& stars) const {
        const auto& children = Object(stars).Children();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const auto& star) {
            return star->template GetComponent<engine::Image>()->GetSprite().m_Path ==
                   "Sprites/Genius/star_unlock";
        }));
    }

    void Buy(int id) {
        Tap(Cell(id));
        Tap(std::string(Detail) + "btn_Uprgade");
    }

    static double StoredGems() { return Saver::GetGems(); }
};

TEST_F(GeniusTest, NewGameOpensOnlyTheFirstTalentOfEachChain) {
    StartWith(10.0, {});
    OpenPanel();
    EXPECT_EQ(TextAt(std::string(Board) + "img_gems/txt_coins"), "10");
    for (int id = 0; id < 10; ++id) {
        const bool chainStart = id == 0 || id == 5;
        EXPECT_EQ(CellOpen(id), chainStart) << "talent " << id;
        EXPECT_EQ(Affordable(id), chainStart) << "talent " << id;
    }
    EXPECT_EQ(Link(0), "Sprites/Genius/indicate0");

    Tap(Cell(3));
    EXPECT_EQ(State(), "Locked");
    EXPECT_FALSE(BuyButton().Interactable());
    EXPECT_FALSE(PriceShown());
    EXPECT_EQ(SpriteAt(std::string(Detail) + "Genius"), "Sprites/Genius/Genius_0_3");
    EXPECT_TRUE(ActiveAt(Cell(3) + "/img_pitchOn"));
    EXPECT_FALSE(ActiveAt(Cell(0) + "/img_pitchOn"));
}

TEST_F(GeniusTest, BuyingTakesTheGemsStoresTheLevelAndOpensTheNextTalent) {
    StartWith(10.0, {{0, 1}, {1, 1}});
    OpenPanel();
    ASSERT_FALSE(CellOpen(3));
    Tap(Cell(2));
    EXPECT_EQ(TextAt(std::string(Detail) + "txt_UprgadeInfo"),
              "Level-up reward + 0%\n<color=#B0301F>>> +10%</color>");
    EXPECT_EQ(Price(), "2");
    DrainEvents();

    Tap(std::string(Detail) + "btn_Uprgade");

    EXPECT_EQ(StoredGems(), 8.0);
    EXPECT_EQ(TextAt(std::string(Board) + "img_gems/txt_coins"), "8");
    EXPECT_EQ(Store().Load<std::int32_t>("GeniusLevel2"), 1);
    EXPECT_FLOAT_EQ(RunState::Current()->Talents.Bonuses[2], 0.10f);
    EXPECT_TRUE(CellOpen(3));
    EXPECT_EQ(Link(2), "Sprites/Genius/indicate1");
    EXPECT_TRUE(Affordable(3));
    EXPECT_EQ(EarnedStars(Cell(2) + "/stars"), 1);
    EXPECT_EQ(DetailStars(), 1);
    EXPECT_EQ(TextAt(std::string(Detail) + "txt_UprgadeInfo"),
              "Level-up reward +10%\n<color=#B0301F>>> +20%</color>");
    EXPECT_EQ(Price(), "4");
    EXPECT_EQ(EventsNamed(Consts::E_GeniusTips).back(), "E_GeniusTips true");

    Tap(Cell(3));
    EXPECT_TRUE(BuyButton().Interactable());
    EXPECT_EQ(State(), "");
}

TEST_F(GeniusTest, TooFewGemsBuyNothing) {
    StartWith(1.0, {});
    OpenPanel();
    EXPECT_FALSE(Affordable(0));
    Buy(0);
    EXPECT_EQ(StoredGems(), 1.0);
    EXPECT_FALSE(Store().HasKey("GeniusLevel0"));
    EXPECT_EQ(EventsNamed(Consts::E_GeniusTips).back(), "E_GeniusTips false");
}

// Each talent's first level moves the formula it feeds, in the direction its description gives.
TEST_F(GeniusTest, EachTalentChangesItsPriceOrYield) {
    struct Case {
        int id;
        std::function<double()> formula;
        double before;
        double after;
    };
    const std::vector<Case> cases = {
        {0, [] { return Saver::GetPrice(1, 1); }, 100.0, 90.0},
        {1, [] { return Saver::NeedExp(1); }, 100.0, 90.0},
        {2, [] { return Saver::GetAward(1); }, 10.0, 11.0},
        {3, [] { return Saver::GetTruckCapacity(1); }, 50.0, 55.0},
        {4, [] { return static_cast<double>(Saver::GetSellYieldBuff(0)); }, 1.0, 1.1},
        {5, [] { return Saver::GetMachinePrice(1); }, 200.0, 180.0},
        {6, [] { return static_cast<double>(Saver::GetResetYield()); }, 0.0, 0.1},
        {7, [] { return Saver::GetGeniusPrice(100); }, 100.0, 90.0},
        // Pasture 1 at level 5: 5 sheep of 50 wool each 13 s, 19 wool/s (19.2 rounded); a tenth for an hour.
        {8, [] { return Saver::GetOffLineAward(3600); }, 6840.0, 7524.0},
        {9, [] { return Saver::GetWoolYield(1, 5, 0); }, 50.0, 55.0},
    };
    StartWith(1000.0, {});
    OpenPanel();
    for (const Case& c : cases) {
        ASSERT_TRUE(CellOpen(c.id)) << "talent " << c.id << " is still locked";
        EXPECT_NEAR(c.formula(), c.before, 1e-6) << "talent " << c.id;
        Buy(c.id);
        EXPECT_EQ(Store().Load<std::int32_t>("GeniusLevel" + std::to_string(c.id)), 1) << "talent " << c.id;
        EXPECT_NEAR(c.formula(), c.after, 1e-6) << "talent " << c.id;
    }
}

TEST_F(GeniusTest, TopLevelShowsFullAndSellsNoMore) {
    StartWith(100.0, {{3, 4}, {0, 1}, {1, 1}, {2, 1}});
    OpenPanel();
    Buy(3);
    ASSERT_EQ(Store().Load<std::int32_t>("GeniusLevel3"), 5);
    const double gems = StoredGems();
    EXPECT_EQ(gems, 100.0 - 10.0);
    EXPECT_EQ(State(), "Full");
    EXPECT_FALSE(BuyButton().Interactable());
    EXPECT_FALSE(PriceShown());
    EXPECT_FALSE(ActiveAt(std::string(Detail) + "btn_Uprgade/txt_uprgade"));
    EXPECT_EQ(TextAt(std::string(Detail) + "txt_UprgadeInfo"), "Truck load +50%");
    EXPECT_FALSE(Affordable(3));
    EXPECT_EQ(EarnedStars(Cell(3) + "/stars"), 5);
    EXPECT_EQ(DetailStars(), 5);

    engine::Input::Tap(Object(std::string(Detail) + "btn_Uprgade"));
    Find("MenuCanvas/UIGenius")->GetComponent<UIGenius>()->OnClickUpgrade(3);
    EXPECT_EQ(StoredGems(), gems);
    EXPECT_EQ(Store().Load<std::int32_t>("GeniusLevel3"), 5);

    Tap(Cell(2));
    EXPECT_EQ(DetailStars(), 1) << "the detail icon shows the selected talent's stars only";
}

// Talent 7 lowers every talent price, its own included, rounded to whole gems.
TEST_F(GeniusTest, TalentSevenDiscountsWhatIsShownAndCharged) {
    StartWith(100.0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}});
    OpenPanel();
    Tap(Cell(7));
    EXPECT_EQ(Price(), "4"); // 4 less 10 %: 3.6
    Tap(std::string(Detail) + "btn_Uprgade");
    EXPECT_EQ(StoredGems(), 96.0);

    Tap(Cell(4));
    EXPECT_EQ(Price(), "3"); // 4 less 20 %: 3.2
    Tap(std::string(Detail) + "btn_Uprgade");
    EXPECT_EQ(StoredGems(), 93.0);
}

TEST_F(GeniusTest, GemsArrivingWhileClosedSwitchThePulse) {
    StartWith(1.0, {});
    MVC::Send(Events::CheckGeniusUpgrade);
    EXPECT_EQ(EventsNamed(Consts::E_GeniusTips).back(), "E_GeniusTips false");
    EXPECT_FALSE(ActiveAt("MenuCanvas/UIGenius"));

    Saver::SetGems(2.0);
    MVC::Send(Events::CheckGeniusUpgrade);
    EXPECT_EQ(EventsNamed(Consts::E_GeniusTips).back(), "E_GeniusTips true");
    EXPECT_FALSE(ActiveAt("MenuCanvas/UIGenius"));
}

// Gems credited while the panel is open (a gem flight stores them at once) are kept by a purchase.
TEST_F(GeniusTest, PurchaseKeepsGemsCreditedWhileOpen) {
    StartWith(10.0, {});
    OpenPanel();
    Saver::SetGems(50.0);
    Buy(0);
    EXPECT_EQ(StoredGems(), 48.0);
}

TEST_F(GeniusTest, CloseHidesThePanelAndReopeningSelectsTheFirstTalent) {
    StartWith(10.0, {});
    OpenPanel();
    Tap(Cell(5));
    Tap(std::string(Board) + "btn_Hide");
    EXPECT_FALSE(ActiveAt("MenuCanvas/UIGenius"));
    OpenPanel();
    EXPECT_TRUE(ActiveAt(Cell(0) + "/img_pitchOn"));
    EXPECT_FALSE(ActiveAt(Cell(5) + "/img_pitchOn"));
    EXPECT_EQ(TextAt(std::string(Board) + "txt_title"), "Talent");
    EXPECT_EQ(Object("MenuCanvas/UIGenius").LocalPosition().y, 0.0f);
}
