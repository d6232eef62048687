/*
 * Checks the path of table data: text is split into rows and cells, a cell's text is read as a
 * number, and getters look cells up by row and column. The parse tests hand their text straight to
 * the parser, while the load tests change table files first and then call DataTools::Init, because
 * a later change is not picked up. Error messages are compared as whole texts, so their wording
 * and line numbers are part of what is kept.
 */
#include "data/DataTools.h"

#include "TableFixture.h"
#include "data/DataError.h"

#include <gtest/gtest.h>

namespace {

DataTable Parse(std::string_view text) {
    return DataTools::ParseTable("Data/Test", text);
}

// Reads with at() on both levels, so a missing row or column throws and fails the test instead of
// passing as an empty text.
std::string Cell(const DataTable& table, const std::string& key, const std::string& column) {
    return table.m_Rows.at(key).m_Cells.at(column);
}

TEST(DataToolsParseTest, SkipsLinesShorterThanThreeCharacters) {
    // "2," is two characters and "羊羊" two code points (six bytes): both are skipped like empty lines.
    const DataTable table = Parse("id,名字\n1,a\n\n2,\n羊羊\n2,b\n");
    ASSERT_EQ(table.m_Rows.size(), 2u);
    EXPECT_EQ(Cell(table, "2", "名字"), "b");
    EXPECT_EQ(table.m_Rows.at("2").m_Line, 6);
}

TEST(DataToolsParseTest, TrailingLineFeedsAddNothing) {
    const DataTable plain = Parse("id,a\n1,x\n2,y");
    const DataTable trailing = Parse("id,a\n1,x\n2,y\n\n\n");
    ASSERT_EQ(trailing.m_Rows.size(), plain.m_Rows.size());
    EXPECT_EQ(Cell(trailing, "2", "a"), "y");
}

TEST(DataToolsParseTest, KeepsCellsExactlyAsWritten) {
    const DataTable table = Parse("\xEF\xBB\xBFid,名字,英文\n1, spaced,\"quoted\"\n2,short\n");
    EXPECT_EQ(table.m_Columns.front(), "id");
    EXPECT_EQ(Cell(table, "1", "名字"), " spaced");
    EXPECT_EQ(Cell(table, "1", "英文"), "\"quoted\"");
    // Row 2 has two cells under three columns. That is accepted, and the missing cell is left out
    // of the map rather than stored empty.
    EXPECT_EQ(table.m_Rows.at("2").m_Cells.count("英文"), 0u);
    EXPECT_EQ(table.m_Rows.at("2").m_Line, 3);
}

// Rows are split at the line feed alone, so a carriage return becomes part of the last column's
// name, and a lookup in that column has to include it.
TEST(DataToolsParseTest, CarriageReturnsStayInTheLastColumn) {
    const DataTable table = Parse("id,英文\r\n1,Sheep\r\n");
    EXPECT_EQ(table.m_Columns.back(), "英文\r");
    EXPECT_EQ(Cell(table, "1", "英文\r"), "Sheep\r");
}

TEST(DataToolsParseTest, EmptyTextHasNoRows) {
    EXPECT_TRUE(Parse("").m_Rows.empty());
    EXPECT_TRUE(Parse("id,名字\n").m_Rows.empty());
}

struct BadTable {
    const char* m_Text;
    const char* m_Message;
};

class DataToolsBadTableTest : public testing::TestWithParam<BadTable> {};

TEST_P(DataToolsBadTableTest, NamesTheTableAndLine) {
    try {
        Parse(GetParam().m_Text);
        FAIL() << "no error for " << GetParam().m_Text;
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), GetParam().m_Message);
    }
}

// The last number in a key message is the count of data rows: with "1,x", a blank line and "3,y"
// there are two, so key 3 is outside 1 to 2. Keys are compared as written, which refuses "01" and
// " 1". A closing comma opens one more, empty cell. In a table with a single column the carriage
// return lands in the key, and the message shows it escaped.
INSTANTIATE_TEST_SUITE_P(
    Format, DataToolsBadTableTest,
    testing::Values(
        BadTable{"\n1,a,b", "Data/Test line 2: data row before the header (line 1 is empty)"},
        BadTable{"id,a\n1,x,y", "Data/Test line 2: 3 cells but the header has 2 columns"},
        BadTable{"id,a\n1,x,", "Data/Test line 2: 3 cells but the header has 2 columns"},
        BadTable{"id,a,a\n", "Data/Test line 1: column \"a\" appears twice"},
        BadTable{"id,a\n1,x\n1,y", "Data/Test line 3: row key \"1\" repeats line 2"},
        BadTable{"id,a\n1,x\n\n3,y", "Data/Test line 4: row key \"3\" is not a number from 1 to 2"},
        BadTable{"id,a\n01,x", "Data/Test line 2: row key \"01\" is not a number from 1 to 1"},
        BadTable{"id,a\n 1,x", "Data/Test line 2: row key \" 1\" is not a number from 1 to 1"},
        BadTable{"id\r\n12\r\n", "Data/Test line 2: row key \"12\\r\" is not a number from 1 to 1"}));

struct NumberCase {
    const char* m_Text;
    bool m_IsInt;
    bool m_IsFloat;
    double m_Value;
};

class DataToolsNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(DataToolsNumberTest, ReadsNumbersIgnoringSurroundingSpace) {
    const NumberCase& c = GetParam();
    if (c.m_IsInt)
        EXPECT_EQ(DataTools::ParseInt(c.m_Text, "cell"), static_cast<std::int32_t>(c.m_Value));
    else
        EXPECT_THROW(DataTools::ParseInt(c.m_Text, "cell"), DataError);
    // The expected value is cast to float as well, so both sides carry the same rounding and can
    // be compared exactly.
    if (c.m_IsFloat) {
        EXPECT_EQ(DataTools::ParseFloat(c.m_Text, "cell"), static_cast<float>(c.m_Value));
        EXPECT_EQ(DataTools::ParseDouble(c.m_Text, "cell"), c.m_Value);
    } else {
        EXPECT_THROW(DataTools::ParseFloat(c.m_Text, "cell"), DataError);
    }
}

// " 12\r" has to pass because the parser leaves carriage returns in the last cell of a row. "2e3"
// is whole but still no integer text, and 3000000000 is above the 32-bit limit of 2147483647, so
// it is read as a float only.
INSTANTIATE_TEST_SUITE_P(
    Cells, DataToolsNumberTest,
    testing::Values(NumberCase{"12", true, true, 12}, NumberCase{" 12\r", true, true, 12},
                    NumberCase{"+7", true, true, 7}, NumberCase{"-3", true, true, -3},
                    NumberCase{"1.5", false, true, 1.5}, NumberCase{"2e3", false, true, 2000},
                    NumberCase{"", false, false, 0}, NumberCase{"fast", false, false, 0},
                    NumberCase{"+-1", false, false, 0}, NumberCase{"0x10", false, false, 0},
                    NumberCase{"inf", false, false, 0}, NumberCase{"nan", false, false, 0},
                    NumberCase{"1 2", false, false, 0}, NumberCase{"3000000000", false, true, 3000000000.0}));

TEST(DataToolsNumberTest, FloatOutOfRangeIsNotANumber) {
    EXPECT_THROW(DataTools::ParseFloat("1e50", "cell"), DataError);
    EXPECT_EQ(DataTools::ParseDouble("1e50", "cell"), 1e50);
}

using DataToolsLoadTest = TableFixture;

TEST_F(DataToolsLoadTest, InitLoadsOnceAndGettersReadCells) {
    DataTools::Init();
    const std::int32_t levels = DataTools::GetAreaLevelListLength(3);
    ASSERT_GE(levels, 5);
    // With only a header left in the file, a second reading would lose row 5, and the two checks
    // below would fail.
    WriteTable("Area3Info", "id\n");
    DataTools::Init();
    EXPECT_EQ(DataTools::GetAreaLevelListLength(3), levels);
    EXPECT_EQ(DataTools::GetAreaLevelID(3, 5), 5);
}

TEST_F(DataToolsLoadTest, MissingTableNamesItsPath) {
    std::filesystem::remove(TablePath("MachineInfo"));
    try {
        DataTools::Init();
        FAIL();
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "Data/MachineInfo: the table is missing");
    }
}

TEST_F(DataToolsLoadTest, LookupsNameRowAndColumn) {
    ReplaceLine("Area3Info", 6, "5,5,fast,1,1,1,1");
    WriteTable("SheepInfo", ReadTable("SheepInfo") + "16,羊,Sheep\n");
    DataTools::Init();
    const auto message = [](auto getter) -> std::string {
        try {
            getter();
        } catch (const DataError& error) {
            return error.what();
        }
        // Returned when nothing was thrown, so a lookup that wrongly succeeds shows up as a
        // differing text.
        return "no error";
    };
    EXPECT_EQ(message([] { DataTools::GetAreaLevelSpeed(3, 5); }),
              "Data/Area3Info line 6: cell \"速度\" = \"fast\" is not a number");
    EXPECT_EQ(message([] { DataTools::GetMachineID(999); }),
              "Data/MachineInfo: no row 999 (the table has " +
                  std::to_string(DataTools::GetMachineListLength()) + " rows)");
    EXPECT_EQ(message([] { DataTools::GetSheepCoins(16); }),
              "Data/SheepInfo line 17: the row has no cell in column \"头顶金币系数\"");
    EXPECT_EQ(message([] { DataTools::GetAreaLevelID(16, 1); }), "there is no level table for pasture 16");
}

} // namespace
