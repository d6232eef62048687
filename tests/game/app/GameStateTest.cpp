#include "clock/Timer.h"
#include "data/DataError.h"
#include "data/StaticData.h"
#include "economy/Saver.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "services/Localization.h"
#include "services/PastureTable.h"
#include "services/RunState.h"
#include "tests/game/GameFixture.h"

#include <gmock/gmock.h>
#include <stdexcept>

namespace {

constexpr int SavedMachineLevel = 3;
constexpr int SavedResets = 7;
constexpr int BoughtTalent = 2;
constexpr int BoughtTalentLevel = 3;

// The bonus of a talent level as a fraction, from the table's percents.
float TableBonus(int talentIndex, int level) {
    return StaticData::Instance()->GeniusInfo().at(talentIndex + 1).Bonuses.at(level - 1) / 100.0f;
}

int EventCount(const std::vector<std::string>& lines, const std::string& name) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), name));
}

class GameStateTest : public GameFixture {
protected:
    void PrepareStore(engine::SaveStore&) override {
        Saver::SetAllResetNum(SavedResets);
        Saver::SetMachineLevel(SavedMachineLevel);
        Saver::SetIsFirstEnterGame();
        Saver::SetGeniusLevel(BoughtTalent, BoughtTalentLevel);
    }
    void PrepareDevice(engine::Platform& platform) override { platform.SetScreenSize(1080, 2009); }

    Game& TheGame() { return *Game::Instance(); }
    RunState& TheState() { return TheGame().State(); }
};

TEST_F(GameStateTest, StartFillsTheSharedStateFromTheStoreAndTables) {
    RunState& state = TheState();
    EXPECT_EQ(state.AllResetNum, SavedResets);
    EXPECT_EQ(state.TruckSpeed, StaticData::Instance()->MachineInfo().at(SavedMachineLevel).Speed);
    EXPECT_EQ(state.CollectCarSpeed, 180.0f);
    EXPECT_FALSE(state.IsFirstEnterGame);
    EXPECT_EQ(state.ShowAreaCount, 4);
    EXPECT_EQ(state.CurrentLanguage, Language::English) << "a new save follows the device's language";

    ASSERT_EQ(state.Talents.Bonuses.size(), StaticData::Instance()->GeniusInfo().size());
    for (int id = 0; id < static_cast<int>(state.Talents.Bonuses.size()); ++id)
        EXPECT_FLOAT_EQ(state.Talents.Bonuses[id],
                        id == BoughtTalent ? TableBonus(id, BoughtTalentLevel) : 0.0f)
            << "talent " << id;
    EXPECT_THAT(Log(), ::testing::Contains("ShowAreaCount   :4"));
}

TEST(ShowAreaCountTest, TallScreensShowFourPastures) {
    struct Case {
        int width, height, expected;
    };
    for (const Case& c : {Case{1080, 2009, 4}, Case{1080, 2008, 3}, Case{1080, 1920, 3}, Case{720, 1600, 4}})
        EXPECT_EQ(RunState::AreaCountForScreen(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST_F(GameStateTest, SpeedSettersFollowTheSpeedUpBoost) {
    RunState& state = TheState();
    const AreaInfo& row = Saver::GetAreaData(1).at(1);
    const float machineSpeed = StaticData::Instance()->MachineInfo().at(1).Speed;

    for (bool boost : {false, true}) {
        state.IsSpeedUpAll = boost;
        state.SetSheepSpeed(1, 1);
        state.SetTruckSpeed(1);
        state.SetCollectCarSpeed(7);
        const float factor = boost ? 2.0f : 1.0f;
        EXPECT_EQ(state.SheepMoveSpeeds.At(1), row.Speed * factor) << "boost " << boost;
        EXPECT_EQ(state.SheepWoolTime.At(1), row.WoolTime) << "boost " << boost;
        EXPECT_EQ(state.SheepEatTime.At(1), row.EatTime) << "boost " << boost;
        EXPECT_EQ(state.TruckSpeed, machineSpeed * factor) << "boost " << boost;
        EXPECT_EQ(state.CollectCarSpeed, boost ? 360.0f : 180.0f);
    }
}

TEST(PastureTableTest, APastureWithoutItsValueOrOutsideTheFarmIsAnError) {
    PastureTable table;
    table.Set(Consts::MaxAreaCount, 2.5f);
    EXPECT_EQ(table.At(Consts::MaxAreaCount), 2.5f);
    EXPECT_THROW(table.At(1), std::out_of_range) << "never set";
    EXPECT_THROW(table.At(0), std::out_of_range);
    EXPECT_THROW(table.Set(Consts::MaxAreaCount + 1, 1.0f), std::out_of_range);
}

TEST_F(GameStateTest, MissingTableRowsAreReportedNotRead) {
    RunState& state = TheState();
    EXPECT_THROW(state.SetSheepSpeed(1, 999), DataError);
    EXPECT_THROW(state.SetTruckSpeed(0), DataError);
    EXPECT_THROW(state.SetGeniusLevels(0, 99), DataError);
    EXPECT_THROW(state.SetGeniusLevels(0, 0), DataError);
}

TEST_F(GameStateTest, TalentChangesAnnounceTheSaleBonusOnlyForItsTwoTalents) {
    RunState& state = TheState();
    for (int id = 0; id < static_cast<int>(state.Talents.Bonuses.size()); ++id) {
        DrainEvents();
        state.SetGeniusLevels(id, 1);
        EXPECT_FLOAT_EQ(state.Talents.Bonuses[id], TableBonus(id, 1));
        EXPECT_EQ(EventCount(DrainEvents(), "E_UpdateBuffInfo"), id == 4 || id == 6 ? 1 : 0)
            << "talent " << id;
    }
}

TEST_F(GameStateTest, ResetCountIsStoredAndAnnounced) {
    DrainEvents();
    TheState().AddAllResetNum();
    EXPECT_EQ(TheState().AllResetNum, SavedResets + 1);
    EXPECT_EQ(Saver::GetAllResetNum(), SavedResets + 1);
    EXPECT_EQ(EventCount(DrainEvents(), "E_UpdateBuffInfo"), 1);
    EXPECT_THAT(Log(), ::testing::Contains("AllResetNum     :8"));
}

TEST_F(GameStateTest, TimeBackTakesWholeSecondsOnly) {
    Timer& timer = *Timer::Instance();
    TheGame().TimeBack("1800000000");
    EXPECT_EQ(timer.GameTime(), 1800000000);
    for (const char* bad : {"", "12ab", "1.5", " 7", "99999999999999999999"}) {
        TheGame().TimeBack(bad);
        EXPECT_EQ(timer.GameTime(), 1800000000) << '"' << bad << '"';
    }
}

class LocalizationTest : public GameFixture {
protected:
    // A label with a Localization below the menu canvas, live at once.
    engine::Text& Label(const std::string& key, const std::string& text = "unchanged") {
        engine::GameObject& object = Find("MenuCanvas")->CreateChild("Label" + std::to_string(m_Labels++));
        engine::Text& label = object.AddComponent<engine::Text>(text);
        object.AddComponent<Localization>().LangKey = key;
        return label;
    }
    int m_Labels = 0;
};

TEST_F(LocalizationTest, LabelsFollowTheLanguageAndKeepTextsWithoutAKnownKey) {
    const LanguageInfo& row = StaticData::Instance()->LanguageInfo().at("MAX");
    engine::Text& max = Label("MAX");
    engine::Text& unkeyed = Label("");
    engine::Text& unknown = Label("no such key");

    RunState::Current()->SetupLanguage(Language::English);
    EXPECT_EQ(RunState::Current()->CurrentLanguage, Language::English);
    EXPECT_EQ(max.GetText(), row.NameUs);
    RunState::Current()->SetupLanguage(Language::Chinese);
    EXPECT_EQ(max.GetText(), row.NameCn);
    EXPECT_EQ(unkeyed.GetText(), "unchanged");
    EXPECT_EQ(unknown.GetText(), "unchanged");
}

TEST_F(LocalizationTest, ALabelWokenAfterTheLanguageChangedShowsIt) {
    engine::GameObject& hidden = Find("MenuCanvas")->CreateChild("Hidden");
    hidden.SetActive(false);
    engine::GameObject& object = hidden.CreateChild("Label");
    engine::Text& label = object.AddComponent<engine::Text>("");
    object.AddComponent<Localization>().LangKey = "Claim";
    RunState::Current()->SetupLanguage(Language::Chinese);
    hidden.SetActive(true);
    EXPECT_EQ(label.GetText(), StaticData::Instance()->LanguageInfo().at("Claim").NameCn);
}

TEST_F(LocalizationTest, DestroyedLabelsLeaveTheLanguageCallbacks) {
    const std::size_t before = RunState::Current()->LanguageChanged.Count();
    engine::Text& label = Label("MAX");
    EXPECT_EQ(RunState::Current()->LanguageChanged.Count(), before + 1);
    engine::Destroy(label.Object());
    Step();
    EXPECT_EQ(RunState::Current()->LanguageChanged.Count(), before);
    RunState::Current()->SetupLanguage(Language::English);
}

TEST(LanguageChangedEventTest, CallbacksRunInOrderAndMayUnsubscribeOnTheWay) {
    LanguageChangedEvent event;
    std::vector<std::string> calls;
    int second = 0;
    event.Add([&](Language) {
        calls.push_back("first");
        event.Remove(second);
    });
    second = event.Add([&](Language) { calls.push_back("second"); });
    event.Add([&](Language lg) { calls.push_back(lg == Language::English ? "third:en" : "third:cn"); });

    event.Invoke(Language::English);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third:en"}));
}

} // namespace
