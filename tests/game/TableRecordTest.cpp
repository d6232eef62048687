#include "TableFixture.h"
#include "data/DataError.h"
#include "data/StaticData.h"
#include "meta/UIGenius.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One cell written into a table row, and the number the loaded record must hold: the same double (or
// float) that reading the text with the loader's number rules gives, bit for bit.
struct CellCase {
    const char* m_Table;
    const char* m_Row;
    double (*m_Field)(const StaticData&);
    double m_Value;
};

class TableRecordNumberTest : public TableFixture, public testing::WithParamInterface<CellCase> {};

TEST_P(TableRecordNumberTest, ReadsTheCellOnceIntoTheRecord) {
    const CellCase& c = GetParam();
    ReplaceLine(c.m_Table, 2, c.m_Row);
    StaticData data;
    data.LoadAll();
    EXPECT_EQ(c.m_Field(data), c.m_Value) << c.m_Row;
}

double Yield(const StaticData& data) {
    return data.AreaLevelInfo(1).at(1).Yield;
}
double Price(const StaticData& data) {
    return data.AreaLevelInfo(1).at(1).Price;
}
double Speed(const StaticData& data) {
    return data.AreaLevelInfo(1).at(1).Speed;
}
double Capacity(const StaticData& data) {
    return data.AreaLevelInfo(1).at(1).Capacity;
}
double Exp(const StaticData& data) {
    return data.GameLevelInfo().at(1).Exp;
}
double Award(const StaticData& data) {
    return data.GameLevelInfo().at(1).Award;
}
double Load(const StaticData& data) {
    return data.MachineInfo().at(1).Capacity;
}
double WarehousePrice(const StaticData& data) {
    return data.MachineInfo().at(1).Price;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TableRecordNumberTest,
    testing::Values(CellCase{"Area1Info", "1,1,150,2,3,1e3,100", Yield, 1000.0},
                    CellCase{"Area1Info", "1,1,150,2,3,007,100", Yield, 7.0},
                    CellCase{"Area1Info", "1,1,150,2,3,+5,100", Yield, 5.0},
                    CellCase{"Area1Info", "1,1,150,2,3,5,1.5E+2", Price, 150.0},
                    CellCase{"Area1Info", "1,1,150,2,3,5,0.1", Price, 0.1},
                    CellCase{"Area1Info", "1,1,150,2,3,5,123456789012345678", Price, 123456789012345678.0},
                    CellCase{"Area1Info", "1,1,150,2,3,5,2.5e-3", Price, 0.0025},
                    CellCase{"Area1Info", "1,1,157.5,2,3,5,100", Speed, static_cast<double>(157.5f)},
                    CellCase{"Area1Info", "1,1,1.95,2,3,5,100", Speed, static_cast<double>(1.95f)},
                    CellCase{"Area1Info", "1,01,150,2,3,5,100", Capacity, 1.0},
                    CellCase{"GameLevelInfo", "1,8e1,032", Exp, 80.0},
                    CellCase{"GameLevelInfo", "1,80,032", Award, 32.0},
                    CellCase{"MachineInfo", "1,110,2.5e1,200", Load, 25.0},
                    CellCase{"MachineInfo", "1,110,30,1e15", WarehousePrice, 1e15}));

// A talent row's lists: the prices as whole gems, the bonuses as percents.
struct ListCase {
    const char* m_Prices;
    const char* m_Bonuses;
    std::vector<std::int64_t> m_PriceValues;
    std::vector<float> m_BonusValues;
};

class TableRecordListTest : public TableFixture, public testing::WithParamInterface<ListCase> {};

TEST_P(TableRecordListTest, SplitsAtTheSeparatorAndReadsEveryEntry) {
    const ListCase& c = GetParam();
    ReplaceLine("GeniusInfo", 2,
                std::string("1,羊圈升级价格,Sheepcote upgrade price,0,") + c.m_Prices + "," + c.m_Bonuses);
    StaticData data;
    data.LoadAll();
    const GeniusInfo& talent = data.GeniusInfo().at(1);
    EXPECT_EQ(talent.Prices, c.m_PriceValues);
    EXPECT_EQ(talent.Bonuses, c.m_BonusValues);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TableRecordListTest,
    testing::Values(ListCase{"2_4_8_16_32", "2_4_6_8_10", {2, 4, 8, 16, 32}, {2.0f, 4.0f, 6.0f, 8.0f, 10.0f}},
                    ListCase{"02_+4_008", "2.5_05_1e1", {2, 4, 8}, {2.5f, 5.0f, 10.0f}},
                    ListCase{"7", "0.1", {7}, {0.1f}}, ListCase{" 3_4 ", "1E1_ 2", {3, 4}, {10.0f, 2.0f}}));

// A cell the loader refuses, and its message: the table's file, the line and the column.
struct BadCellCase {
    const char* m_Table;
    const char* m_Row;
    const char* m_Message;
};

class TableRecordBadCellTest : public TableFixture, public testing::WithParamInterface<BadCellCase> {};

TEST_P(TableRecordBadCellTest, NamesTheFileLineAndColumn) {
    const BadCellCase& c = GetParam();
    ReplaceLine(c.m_Table, 2, c.m_Row);
    StaticData data;
    try {
        data.LoadAll();
        FAIL() << "the cell loaded: " << c.m_Row;
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), c.m_Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TableRecordBadCellTest,
    testing::Values(BadCellCase{"Area1Info", "1,1,150,2,3,1e400,100",
                                "Data/Area1Info line 2: cell \"羊毛产量\" = \"1e400\" is not a number"},
                    BadCellCase{"Area1Info", "1,1,150,2,3,5,1,5",
                                "Data/Area1Info line 2: 8 cells but the header has 7 columns"},
                    BadCellCase{"Area1Info", "1,1,150,2,3,5,0x64",
                                "Data/Area1Info line 2: cell \"升级价格\" = \"0x64\" is not a number"},
                    BadCellCase{"MachineInfo", "1,110,3 0,200",
                                "Data/MachineInfo line 2: cell \"运输容量\" = \"3 0\" is not a number"},
                    BadCellCase{"GeniusInfo", "1,a,b,0,2_4_,2_4_6_8_10",
                                "Data/GeniusInfo line 2: cell \"价格\" entry 3 = \"\" is not a whole number"},
                    BadCellCase{"GeniusInfo", "1,a,b,0,2_4_8_16_32,2__6",
                                "Data/GeniusInfo line 2: cell \"加成\" entry 2 = \"\" is not a number"},
                    BadCellCase{"GeniusInfo", "1,a,b,0,2_4_8_16_32,1e50",
                                "Data/GeniusInfo line 2: cell \"加成\" entry 1 = \"1e50\" is not a number"},
                    BadCellCase{
                        "GeniusInfo", "1,a,b,0,2.5_4,2",
                        "Data/GeniusInfo line 2: cell \"价格\" entry 1 = \"2.5\" is not a whole number"}));

using TalentPriceTest = EconomyFixture;

// The balance tool prices talents with the game's own lookup: a level past the talent's price list is a
// broken table, not the list's first price again.
TEST_F(TalentPriceTest, ALevelPastThePriceListIsAnErrorNotTheFirstPrice) {
    ReplaceLine("GeniusInfo", 2, "1,羊圈升级价格,Sheepcote upgrade price,0,2_4_8,2_4_6_8_10");
    LoadTables();
    EXPECT_EQ(UIGenius::NextPrice(0, 0), 2.0);
    EXPECT_EQ(UIGenius::NextPrice(0, 2), 8.0);
    try {
        UIGenius::NextPrice(0, 3);
        FAIL() << "level 4 was priced";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "Data/GeniusInfo row 1: price: no entry 4 (the list has 3)");
    }
    EXPECT_THROW(UIGenius::NextPrice(0, -1), DataError);
}

} // namespace
