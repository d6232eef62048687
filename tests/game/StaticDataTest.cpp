/*
 * Holds the balance tables to what the game needs from them, and loading to one exact message for
 * each broken table. The first group loads a private copy of the shipped tables and reads prices,
 * yields and speeds back through Saver and the StaticData maps, so a table edit that breaks the
 * balance fails here. Its tests call LoadTables() themselves, because the fixture only copies the
 * files and a test may want to edit them first. The parameterised group at the end uses the small
 * test tables and a StaticData of its own, without a game or a save.
 */
#include "data/StaticData.h"

#include "TableFixture.h"
#include "bus/Consts.h"
#include "data/DataError.h"
#include "data/DataTools.h"
#include "economy/Saver.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The shipped tables' own properties: what the balance promises the player.
class StaticDataTest : public EconomyFixture {
protected:
    // Must be set in the constructor: SetUp() copies the folder named by m_Source, so a later
    // change would have no effect.
    StaticDataTest() { m_Source = ShippedTables(); }
};

TEST_F(StaticDataTest, EveryPastureHasItsLevelsInOrder) {
    LoadTables();
    for (std::int32_t areaID = 1; areaID <= Consts::MaxAreaCount; ++areaID) {
        SCOPED_TRACE("pasture " + std::to_string(areaID));
        const AreaInfoMap& levels = Saver::GetAreaData(areaID);
        // An ASSERT leaves the test at once, so the pastures after a failing one are not looked
        // at.
        ASSERT_GE(levels.size(), 2u);
        // Pastures run 30 levels deep, so that each one lasts through its stage of the game.
        ASSERT_LE(levels.size(), 30u);
        // Counts along with the map's keys, so a gap or a wrong start shows up: keys 1, 2, 4 would
        // compare 4 with 3.
        std::int32_t expected = 1;
        for (const auto& [level, info] : levels) {
            EXPECT_EQ(level, expected++);
            EXPECT_EQ(info.Id, level);
            EXPECT_EQ(info.Capacity, level);
            EXPECT_GT(info.Speed, 0.0f);
            EXPECT_GT(Saver::GetWoolYield(areaID, level, 0), 0.0);
            EXPECT_GT(Saver::GetWoolSpeed(areaID, level, 3), 0.0);
            EXPECT_GT(Saver::GetPrice(areaID, level), 0.0);
        }
        EXPECT_GT(Saver::GetCoinsInSheep(areaID), 0.0);
    }
}

TEST_F(StaticDataTest, PricesGrowSteadilyAndLaterPasturesYieldMore) {
    LoadTables();
    for (std::int32_t areaID = 1; areaID <= Consts::MaxAreaCount; ++areaID) {
        SCOPED_TRACE("pasture " + std::to_string(areaID));
        // The size serves as the top level only because the keys run from 1 without a gap, which
        // the test above checks.
        const std::int32_t top = static_cast<std::int32_t>(Saver::GetAreaData(areaID).size());
        for (std::int32_t level = 2; level <= top; ++level) {
            // Each price is compared with the one a level below, hence the start at level 2. A
            // step from 100 to 120 gives 1.2 and passes; 100 to 130 gives 1.3 and fails.
            const double factor = Saver::GetPrice(areaID, level) / Saver::GetPrice(areaID, level - 1);
            EXPECT_GE(factor, 1.15);
            EXPECT_LE(factor, 1.25);
        }
        // Pasture 1 has no earlier pasture to compare with.
        if (areaID > 1) {
            EXPECT_GT(Saver::GetWoolYield(areaID, 1, 0), Saver::GetWoolYield(areaID - 1, 1, 0));
            EXPECT_GT(Saver::GetPrice(areaID, 1), Saver::GetPrice(areaID - 1, 1));
        }
    }
    // Late amounts reach the "aa" range.
    const auto lastTop = static_cast<std::int32_t>(Saver::GetAreaData(Consts::MaxAreaCount).size());
    EXPECT_GE(Saver::GetPrice(Consts::MaxAreaCount, lastTop), 1e15);
}

// The figures a new player reads never show 0: each pasture's wool per second at level 1, each gain an
// upgrade panel promises (a sheep more, a speed step of at least 1 %, more wool at every reset count,
// a larger truck load), and the offline award of a new farm after an hour away.
TEST_F(StaticDataTest, NoShownRateOrPromisedGainReadsZero) {
    LoadTables();
    // The step is measured against the level 1 speed, not the previous level, and rounded to a
    // whole percent. With a first speed of 150, going from 150 to 157.5 gives 5; a step of 0.4 %
    // rounds to 0 and fails.
    const auto percentStep = [](float from, float to, float first) {
        return std::nearbyint((to - from) / first * 100.0f);
    };
    for (std::int32_t areaID = 1; areaID <= Consts::MaxAreaCount; ++areaID) {
        SCOPED_TRACE("pasture " + std::to_string(areaID));
        const AreaInfoMap& levels = Saver::GetAreaData(areaID);
        EXPECT_GE(Saver::GetWoolSpeed(areaID, 1, 0), 1.0);
        const float first = levels.at(1).Speed;
        // Stops one short of the top level, since each pass also reads level + 1 and at() throws
        // for a missing key.
        for (std::int32_t level = 1; level < static_cast<std::int32_t>(levels.size()); ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_GE(levels.at(level + 1).Capacity - levels.at(level).Capacity, 1);
            EXPECT_GE(percentStep(levels.at(level).Speed, levels.at(level + 1).Speed, first), 1.0f);
            for (std::int32_t resets = 0; resets <= 3; ++resets)
                EXPECT_GE(Saver::GetWoolYield(areaID, level + 1, resets) -
                              Saver::GetWoolYield(areaID, level, resets),
                          1.0)
                    << resets << " resets";
        }
    }
    const auto& warehouse = m_Data.MachineInfo();
    for (std::int32_t level = 1; level < static_cast<std::int32_t>(warehouse.size()); ++level) {
        SCOPED_TRACE("warehouse level " + std::to_string(level));
        EXPECT_GE(Saver::GetTruckCapacity(level + 1) - Saver::GetTruckCapacity(level), 1.0);
        EXPECT_GE(
            percentStep(warehouse.at(level).Speed, warehouse.at(level + 1).Speed, warehouse.at(1).Speed),
            1.0f);
    }
    // The time away is in seconds. The fixture's empty save stands for the new farm.
    EXPECT_GT(Saver::GetOffLineAward(3600), 0.0);
}

TEST_F(StaticDataTest, LevelTablesCoverEveryReachableLevel) {
    LoadTables();
    // Every fifth player level opens the next pasture; the last opens at level 5 * 14.
    const auto& levels = m_Data.GameLevelInfo();
    // Strictly greater: with the last pasture opening at level 70, the table needs at least 71
    // rows.
    EXPECT_GT(static_cast<std::int32_t>(levels.size()), Consts::UnlockAreaLevel * (Consts::MaxAreaCount - 1));
    for (const auto& [level, info] : levels) {
        EXPECT_GT(Saver::NeedExp(level), 0.0) << level;
        EXPECT_GT(Saver::GetAward(level), 0.0) << level;
    }
    EXPECT_GE(m_Data.MachineInfo().size(), 30u);
    for (const auto& [level, info] : m_Data.MachineInfo()) {
        EXPECT_GT(info.Speed, 0.0f);
        EXPECT_GT(Saver::GetTruckCapacity(level), 0.0);
        EXPECT_GT(Saver::GetMachinePrice(level), 0.0);
    }
}

TEST_F(StaticDataTest, TalentsHaveFiveLevelsInBothLanguages) {
    LoadTables();
    // The same number of talents for which EconomyFixture sets up bonuses.
    ASSERT_EQ(m_Data.GeniusInfo().size(), 10u);
    for (const auto& [id, info] : m_Data.GeniusInfo()) {
        EXPECT_FALSE(info.Info.empty());
        EXPECT_FALSE(info.InfoUs.empty());
        // The table's own column header gives 0 as a reduction and 1 as an increase, so another
        // number has no meaning.
        EXPECT_TRUE(info.IsAdd == 0 || info.IsAdd == 1);
        EXPECT_EQ(info.Prices.size(), 5u);
        EXPECT_EQ(info.Bonuses.size(), 5u);
    }
}

TEST_F(StaticDataTest, EverySheepNameAndFixedTextIsALanguageKey) {
    LoadTables();
    ASSERT_EQ(m_Data.SheepInfo().size(), static_cast<std::size_t>(Consts::MaxAreaCount));
    const LanguageInfoMap& texts = m_Data.LanguageInfo();
    for (const auto& [id, sheep] : m_Data.SheepInfo()) {
        EXPECT_GT(sheep.CoinsTop, 0);
        // An ASSERT, because at() on the next line would throw for a missing key.
        ASSERT_EQ(texts.count(sheep.UsName), 1u) << sheep.UsName;
        // The Chinese name stands in both tables, so a rename in one must be made in the other.
        EXPECT_EQ(texts.at(sheep.UsName).NameCn, sheep.Name);
    }
    for (const char* key : {"MAX", "Reset"})
        EXPECT_EQ(texts.count(key), 1u) << key;
    EXPECT_EQ(texts.at("Reset").NameCn, "重置");
}

TEST_F(StaticDataTest, AreaRecordsCarryOnlyTheirID) {
    LoadTables();
    ASSERT_EQ(m_Data.AreaInfo().size(), static_cast<std::size_t>(Consts::MaxAreaCount));
    // The record type also has the per-level fields, which must stay at 0 here. Capacities and
    // yields come from the separate table of each pasture.
    const AreaInfo& info = m_Data.AreaInfo().at(4);
    EXPECT_EQ(info.Id, 4);
    EXPECT_EQ(info.Capacity, 0);
    EXPECT_EQ(info.Yield, 0.0);
}

TEST_F(StaticDataTest, OtherPastureIDsGiveAnEmptyTable) {
    LoadTables();
    // 0 and 16 lie just outside the valid IDs 1 to 15. Asking for the whole table gives an empty
    // map, while asking for a price has no row to answer from and throws.
    EXPECT_TRUE(Saver::GetAreaData(0).empty());
    EXPECT_TRUE(Saver::GetAreaData(16).empty());
    EXPECT_THROW(Saver::GetPrice(16, 1), DataError);
}

TEST_F(StaticDataTest, ShorterPastureTableSetsItsTopLevel) {
    // The top level must follow the number of rows in the file: 12 here, whatever the shipped
    // table has.
    std::string text = "id,剪毛机容量,速度,剪毛时间,吃草时间,羊毛产量,升级价格\n";
    for (int level = 1; level <= 12; ++level)
        text += std::to_string(level) + "," + std::to_string(level) + ",150,2,3,5,100\n";
    WriteTable("Area2Info", text);
    // A header without rows is a valid table and loads as an empty map.
    WriteTable("GameLevelInfo", "id,升级经验,奖励金币\n");
    LoadTables();
    EXPECT_EQ(m_Data.AreaLevelInfo(2).size(), 12u);
    EXPECT_EQ(m_Data.AreaLevelInfo(2).rbegin()->first, 12);
    EXPECT_TRUE(m_Data.GameLevelInfo().empty());
}

TEST_F(StaticDataTest, FirstUpgradeIsAffordableWithTheStartingCoins) {
    LoadTables();
    // A price equal to the starting coins still passes, as it can be paid in full.
    EXPECT_LE(Saver::GetPrice(1, 1), Consts::DefaultCoins);
}

// One way to break a table, with the complete message that loading must then give.
struct BrokenTable {
    const char* m_Table;
    int m_Line; // 0: the whole table saved with CRLF line ends
    // Written without a line end, which ReplaceLine adds. Not used when m_Line is 0.
    const char* m_Text;
    const char* m_Message;
};

class StaticDataBrokenTableTest : public TableFixture, public testing::WithParamInterface<BrokenTable> {};

TEST_P(StaticDataBrokenTableTest, StopsTheLoadWithOneClearMessage) {
    const BrokenTable& broken = GetParam();
    if (broken.m_Line == 0) {
        std::string text;
        // Doubles up the line ends of the header too, so the name of its last column gains a
        // carriage return.
        for (const char c : ReadTable(broken.m_Table))
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        WriteTable(broken.m_Table, text);
    } else {
        ReplaceLine(broken.m_Table, broken.m_Line, broken.m_Text);
    }
    // The edit has to be on disk before LoadAll() runs. SetUp() has already dropped tables loaded
    // by earlier tests.
    StaticData data;
    try {
        data.LoadAll();
        FAIL() << "the broken table loaded";
    } catch (const DataError& error) {
        // Compares the whole text, so a change of wording in the loader needs the same change in
        // the cases below.
        EXPECT_STREQ(error.what(), broken.m_Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, StaticDataBrokenTableTest,
    testing::Values(
        BrokenTable{"Area3Info", 6, "5,5,fast,1,1,1,1",
                    "Data/Area3Info line 6: cell \"速度\" = \"fast\" is not a number"},
        BrokenTable{"Area1Info", 2, "1,1.5,150,2,3,5,100",
                    "Data/Area1Info line 2: cell \"剪毛机容量\" = \"1.5\" is not a whole number"},
        BrokenTable{"Area1Info", 2, "1,1,150,2,3,12x,100",
                    "Data/Area1Info line 2: cell \"羊毛产量\" = \"12x\" is not a number"},
        BrokenTable{"Area2Info", 3, "1,2,150,2,3,5,100",
                    "Data/Area2Info line 3: row key \"1\" repeats line 2"},
        BrokenTable{"MachineInfo", 2, "1,110,30,200,9",
                    "Data/MachineInfo line 2: 5 cells but the header has 4 columns"},
        BrokenTable{"SheepInfo", 3, "2,奶油羊,Cream Sheep,0,x",
                    "Data/SheepInfo line 3: cell \"头顶金币系数\" = 0 must be above 0"},
        BrokenTable{"GameLevelInfo", 3, "2,1,x",
                    "Data/GameLevelInfo line 3: cell \"奖励金币\" = \"x\" is not a number"},
        BrokenTable{"GeniusInfo", 2, "1,a,b,0,2_x_8_16_32,2_4_6_8_10",
                    "Data/GeniusInfo line 2: cell \"价格\" entry 2 = \"x\" is not a whole number"},
        BrokenTable{
            "LanguageInfo", 3, "2,Cotton Sheep,x,y",
            "Data/LanguageInfo line 3: cell \"名字\" = \"Cotton Sheep\" is used by an earlier row too"},
        BrokenTable{
            "SheepInfo", 0, "",
            "Data/SheepInfo line 2: no column \"测试\" (the header has \"测试\\r\": save the table with bare "
            "line feeds)"}));

} // namespace
