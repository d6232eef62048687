/*
 * Damages private copies of the tables and checks that TableChecker reports each fault with its
 * file, line and reason, going on where a load would stop at the first error. The tests edit the
 * files as plain text, run the checker once over the folder and compare the problems it returns.
 * Comparing their number as well catches follow-on reports that one fault might cause elsewhere.
 * The last fixture works from the other side: it prepares a save, walks the game's object tree for
 * language keys and checks that the checker knows them, so a new label key cannot be forgotten
 * there.
 */
#include "data/TableChecker.h"

#include "GameFixture.h"
#include "TableFixture.h"
#include "data/StaticData.h"
#include "services/Localization.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

class TableCheckerTest : public TableFixture {
protected:
    // Builds a new checker over the private copy, so it sees the edits made up to this call.
    std::vector<TableProblem> Check() const { return TableChecker(m_Root / "Data").Check(); }

    // Skips line - 1 line feeds to find where the line starts, then joins the text before it to
    // the text after its own line feed. The line must exist and end in a line feed. Later lines
    // move up by one, which matters for the line numbers a test expects.
    void RemoveLine(const std::string& name, int line) const {
        const std::string text = ReadTable(name);
        std::size_t start = 0;
        for (int number = 1; number < line; ++number)
            start = text.find('\n', start) + 1;
        WriteTable(name, text.substr(0, start) + text.substr(text.find('\n', start) + 1));
    }

    // The count includes the header, so 61 keeps 60 rows. The table must have at least that many
    // lines.
    void KeepLines(const std::string& name, int count) const {
        const std::string text = ReadTable(name);
        std::size_t end = 0;
        for (int number = 0; number < count; ++number)
            end = text.find('\n', end) + 1;
        WriteTable(name, text.substr(0, end));
    }

    // Changes the header as well, so the last column's name ends in a carriage return and is no
    // longer found.
    void UseCarriageReturns(const std::string& name) const {
        std::string text;
        for (const char c : ReadTable(name))
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        WriteTable(name, text);
    }
};

TEST_F(TableCheckerTest, ShippedTablesAreClean) {
    // Reads the asset folder itself, not the copy. One failure for each problem puts the whole
    // list in the test output instead of a bare count.
    for (const TableProblem& problem : TableChecker(ShippedTables()).Check())
        ADD_FAILURE() << problem.m_Message;
}

// The small tables of the tests of mechanics keep every rule the game relies on.
TEST_F(TableCheckerTest, TestTablesAreClean) {
    for (const TableProblem& problem : TableChecker(TestTableFolder()).Check())
        ADD_FAILURE() << problem.m_Message;
}

// The ways to damage a table. CarriageReturns and RemoveFile act on the whole file and ignore the
// line and text of the fault.
enum class Plant { ReplaceLine, RemoveLine, KeepLines, CarriageReturns, RemoveFile };

// Keeps the place of the edit apart from the place of the report, because a fault can show up on
// another line or belong to none.
struct PlantedFault {
    const char* m_Table;
    Plant m_Plant;
    int m_Line;             // the line replaced or removed, or the lines kept
    const char* m_Text;     // the replacement line
    int m_ReportedLine;     // where the problem must be reported (0: the table as a whole)
    const char* m_Fragment; // what the report must say
};

// Every fault planted into one copy of the tables: each is reported at its place, and nothing else is.
TEST_F(TableCheckerTest, ListsEveryPlantedFaultAtItsPlace) {
    const std::vector<PlantedFault> faults = {
        {"AreaInfo", Plant::RemoveFile, 0, "", 0, "the table is missing"},
        {"Area1Info", Plant::ReplaceLine, 5, "4,4,160,1,2,40,400,7", 5, "8 cells but the header has 7"},
        {"Area2Info", Plant::ReplaceLine, 3, "2,2,120,1,2,lots,400", 3, "cell \"羊毛产量\" = \"lots\""},
        {"Area3Info", Plant::ReplaceLine, 6, "4,5,180,1,2,150,1500", 6, "row key \"4\" repeats line 5"},
        {"Area4Info", Plant::ReplaceLine, 4, "3,4,140,1,2,120,1200", 4,
         "cell \"剪毛机容量\" = \"4\" at level 3"},
        {"Area5Info", Plant::CarriageReturns, 0, "", 1,
         "no column \"升级价格\" (it ends in a carriage return"},
        {"Area6Info", Plant::ReplaceLine, 1, "id,剪毛机容量,速度,速度,吃草时间,羊毛产量,升级价格", 1,
         "column \"速度\" appears twice"},
        {"Area7Info", Plant::ReplaceLine, 2, "1,1,fast,1,2,70,700", 2, "cell \"速度\" = \"fast\""},
        {"Area8Info", Plant::RemoveLine, 3, "", 5, "row key \"5\" is not a number from 1 to 4"},
        {"Area9Info", Plant::ReplaceLine, 2, "1,1,100", 2,
         "no cell in \"剪毛时间\", \"吃草时间\", \"羊毛产量\", \"升级价格\""},
        {"GameLevelInfo", Plant::KeepLines, 61, "", 0, "60 player levels, but pasture 15 opens at level 70"},
        {"MachineInfo", Plant::ReplaceLine, 6, "5,140,,1000", 6, "cell \"运输容量\" = \"\" is not a number"},
        {"SheepInfo", Plant::ReplaceLine, 4, "3,蜂蜜羊,Honey Sheep,0,羊3", 4,
         "cell \"头顶金币系数\" = \"0\""},
        {"SheepInfo", Plant::ReplaceLine, 6, "5,樱桃羊,Cherri Sheep,10,羊5", 6,
         "\"Cherri Sheep\": the sheep's name has no row"},
        {"GeniusInfo", Plant::ReplaceLine, 3,
         "2,升级所需经验,Experience to level up,0,2_4_6_8_10,10_20_30_40", 3,
         "cell \"加成\" = \"10_20_30_40\" has 4 entries"},
        {"GeniusInfo", Plant::ReplaceLine, 5, "4,货车运量,Truck load,1,2_4_x_8_10,10_20_30_40_50", 5,
         "cell \"价格\" entry 3 = \"x\""},
        {"GeniusInfo", Plant::ReplaceLine, 7,
         "6,仓库升级价格,Warehouse upgrade price,0,2_4_6_8_10,1e50_20_30_40_50", 7,
         "cell \"加成\" entry 1 = \"1e50\" is not a number"},
        {"LanguageInfo", Plant::ReplaceLine, 18, "17,Rest,重置,Reset", 0, "no row for the key \"Reset\""},
    };
    // All faults go in before the single check. Tables with more than one fault, SheepInfo and
    // GeniusInfo, get only replaced lines, which keep the line count; removing a line there would
    // shift the places of the other faults.
    for (const PlantedFault& fault : faults) {
        switch (fault.m_Plant) {
        case Plant::ReplaceLine:
            ReplaceLine(fault.m_Table, fault.m_Line, fault.m_Text);
            break;
        case Plant::RemoveLine:
            RemoveLine(fault.m_Table, fault.m_Line);
            break;
        case Plant::KeepLines:
            KeepLines(fault.m_Table, fault.m_Line);
            break;
        case Plant::CarriageReturns:
            UseCarriageReturns(fault.m_Table);
            break;
        case Plant::RemoveFile:
            std::filesystem::remove(TablePath(fault.m_Table));
            break;
        }
    }
    const std::vector<TableProblem> problems = Check();
    for (const PlantedFault& fault : faults) {
        SCOPED_TRACE(std::string(fault.m_Table) + ": " + fault.m_Fragment);
        const std::string file = TablePath(fault.m_Table).string();
        // The table name alone would not do, as GeniusInfo has three faults; line and fragment
        // tell them apart.
        const auto found = std::find_if(problems.begin(), problems.end(), [&](const TableProblem& problem) {
            return problem.m_Table == fault.m_Table && problem.m_Line == fault.m_ReportedLine &&
                   problem.m_Message.find(fault.m_Fragment) != std::string::npos;
        });
        // Must stop here when nothing matches, since found is dereferenced below.
        ASSERT_NE(found, problems.end());
        EXPECT_TRUE(found->m_Message.starts_with(file)) << found->m_Message;
        // A problem of the table as a whole has no line to name, so its message is only checked
        // for the file path.
        if (fault.m_ReportedLine > 0) {
            EXPECT_TRUE(
                found->m_Message.starts_with(file + " line " + std::to_string(fault.m_ReportedLine) + ":"))
                << found->m_Message;
        }
    }
    std::string all;
    for (const TableProblem& problem : problems)
        all += problem.m_Message + "\n";
    // Each fault has been found above, so an equal count leaves no room for an extra report. On a
    // mismatch the full list is printed.
    EXPECT_EQ(problems.size(), faults.size()) << all;
}

TEST_F(TableCheckerTest, ReadingGoesOnPastEveryBadLineOfATable) {
    ReplaceLine("Area1Info", 3, "2,2,120,1,2,20,200,extra");
    ReplaceLine("Area1Info", 4, "3,3,140,1,2,many,300");
    ReplaceLine("Area1Info", 5, "4,4,160,1,2,40,400,extra");
    ReplaceLine("Area1Info", 6, "5,4,180,1,2,50,500");
    std::vector<std::int32_t> lines;
    for (const TableProblem& problem : Check())
        lines.push_back(problem.m_Line);
    // Compares order and number too: one report for each bad line, from top to bottom.
    EXPECT_EQ(lines, (std::vector<std::int32_t>{3, 4, 5, 6}));
}

TEST_F(TableCheckerTest, TalentsNeedTenRowsAndBothListsOfFive) {
    // Ten lines are the header and nine talents, one short of the ten required.
    KeepLines("GeniusInfo", 10);
    // Two faults in one row, a flag of 2 and six prices, must give two reports. The bonus list
    // keeps its five entries and stays quiet.
    ReplaceLine("GeniusInfo", 2, "1,羊圈升级价格,Sheepcote upgrade price,2,2_4_8_16_32_64,2_4_6_8_10");
    std::vector<std::string> messages;
    for (const TableProblem& problem : Check())
        messages.push_back(problem.m_Message);
    // The messages are indexed below, so a wrong number has to end the test. The expected order is
    // the problem of the whole table first, then the cells of the row from left to right.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("9 talents, the game has 10"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("\"加成增减（0减1加）\" = \"2\" must be 0"), std::string::npos) << messages[1];
    EXPECT_NE(messages[2].find("\"价格\" = \"2_4_8_16_32_64\" has 6 entries"), std::string::npos)
        << messages[2];
}

// Values that parse but that the game cannot play on: each is reported at its line, and nothing else.
TEST_F(TableCheckerTest, ValuesTheGameCannotPlayOnAreReportedAtTheirLine) {
    // Needs only one line number, as these faults are reported on the line where they are planted.
    struct Bad {
        const char* m_Table;
        int m_Line;
        const char* m_Text;
        const char* m_Fragment;
    };
    // Each row breaks one limit and is otherwise valid, or the count at the end would not match.
    // The limits differ by column: a shearing time or a coin award may be 0, but a speed, a
    // capacity, a price or the experience for a level may not. Some cells are too large instead,
    // such as a transport speed of 1e5 against a limit of 10000.
    const Bad bad[] = {
        {"Area1Info", 2, "1,1,0,2,3,5,100", "\"速度\" = \"0\" must be above 0"},
        {"Area2Info", 3, "2,2,157.5,-1,2.95,6,114", "\"剪毛时间\" = \"-1\" must be 0 or more"},
        {"Area3Info", 4, "3,3,165,1.9,2.9,1e308,140",
         "\"羊毛产量\" = \"1e308\" is more than the game can hold: at most 1e+30"},
        {"Area4Info", 2, "1,1,150,2,3,5,0", "\"升级价格\" = \"0\" must be above 0"},
        {"Area5Info", 2, "1,1,150,2,3,5,-100", "\"升级价格\" = \"-100\" must be above 0"},
        {"Area6Info", 2, "1,2000000,150,2,3,5,100", "\"剪毛机容量\" = \"2000000\" at level 1"},
        {"Area7Info", 3, "2,2,157.5,1.95,90000,6,114",
         "\"吃草时间\" = \"90000\" is more than the game can hold"},
        {"GameLevelInfo", 2, "1,0,32", "\"升级经验\" = \"0\" must be above 0"},
        {"GameLevelInfo", 3, "2,184,-74", "\"奖励金币\" = \"-74\" must be 0 or more"},
        {"MachineInfo", 2, "1,1e5,30,200",
         "\"运输速度\" = \"1e5\" is more than the game can hold: at most 10000"},
        {"MachineInfo", 3, "2,114,0,360", "\"运输容量\" = \"0\" must be above 0"},
        {"MachineInfo", 4, "3,118,74,2e30", "\"升级价格\" = \"2e30\" is more than the game can hold"},
        {"GeniusInfo", 2, "1,羊圈升级价格,Sheepcote upgrade price,0,2_4_8_16_32,2_4_6_8_100",
         "\"加成\" entry 5 = \"100\" must be below 100"},
    };
    for (const Bad& b : bad)
        ReplaceLine(b.m_Table, b.m_Line, b.m_Text);
    // A talent price beyond 32 bits is a whole number the game reads in 64 bits.
    ReplaceLine("GeniusInfo", 3, "2,升级所需经验,Experience to level up,0,2_4_8_16_3000000000,2_4_6_8_10");
    const std::vector<TableProblem> problems = Check();
    std::string all;
    for (const TableProblem& problem : problems)
        all += problem.m_Message + "\n";
    for (const Bad& b : bad) {
        const std::string place = TablePath(b.m_Table).string() + " line " + std::to_string(b.m_Line) + ":";
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const TableProblem& problem) {
                                    return problem.m_Message.starts_with(place) &&
                                           problem.m_Message.find(b.m_Fragment) != std::string::npos;
                                }))
            << place << " " << b.m_Fragment << "\n"
            << all;
    }
    // Also shows that the talent price of 3000000000, above the signed 32-bit limit of 2147483647,
    // raised no report.
    EXPECT_EQ(problems.size(), std::size(bad)) << all;
}

TEST_F(TableCheckerTest, APastureOfMoreThanAHundredLevelsIsReported) {
    std::string text = ReadTable("Area1Info");
    // Each line ends in a line feed, so their number less one for the header is the number of
    // rows. A table with 5 rows has 6 line feeds, and the loop then adds levels 6 to 101.
    const auto shipped = static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
    for (int level = shipped + 1; level <= 101; ++level)
        text += std::to_string(level) + "," + std::to_string(level) + ",370,0.5,1.5,90000,600000000\n";
    WriteTable("Area1Info", text);
    const std::vector<TableProblem> problems = Check();
    // Capacity follows the level in the added rows, so only their number is at fault. Their
    // repeated speed and price must not be reported.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].m_Message, TablePath("Area1Info").string() +
                                         ": 101 levels, but a pasture has at most 100 (a sheep a level)");
}

// An empty table, and a table saved as UTF-16, are named with their file and line 1, and no message holds
// a NUL byte (which would cut it short where it is printed).
TEST_F(TableCheckerTest, AnEmptyOrUtf16TableIsReportedAtLineOne) {
    // Not even a header is left, unlike a table that has a header and no rows.
    WriteTable("MachineInfo", "");
    const std::string text = ReadTable("Area2Info");
    // The byte order mark of little-endian UTF-16.
    std::string utf16 = "\xFF\xFE";
    // A NUL after each byte is real UTF-16 only for the ASCII characters, but it is enough to put
    // NUL bytes in the file. Each is appended as a char, because a string literal would end at the
    // NUL and add nothing.
    for (const char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    WriteTable("Area2Info", utf16);
    const std::vector<TableProblem> problems = Check();
    ASSERT_EQ(problems.size(), 2u);
    // Area2Info comes first although MachineInfo was damaged first, so the order of the reports
    // does not follow the edits. Comparing the whole string also proves that no NUL byte got into
    // the message.
    EXPECT_EQ(problems[0].m_Message,
              TablePath("Area2Info").string() +
                  " line 1: holds a NUL byte (the table is saved as UTF-16?): save it as UTF-8");
    EXPECT_EQ(problems[1].m_Message, TablePath("MachineInfo").string() + " line 1: the table is empty");
}

// The keys the farm's labels carry, with every pasture open, one at its top level and one fully reset,
// are the sheep names and the fixed keys that the checker asks the language table for.
class LanguageKeysTest : public GameFixture {
protected:
    // Saves the states in which labels carry their special keys: all 15 pastures open, pastures 1
    // and 2 at the top level, and pasture 2 with its 3 resets used up.
    void PrepareStore(engine::SaveStore& store) override {
        // Takes the top level from the number of rows in Area1Info, so it follows the table.
        // Pasture 2 gets the same number, which relies on both tables having equally many levels.
        const std::int32_t top = static_cast<std::int32_t>(
            DataTools::ParseTable("Area1Info", ReadFile("Data/Area1Info.csv")).m_Rows.size());
        store.Save("AreaUnlockCount", std::int32_t{15});
        store.Save("AreaLevel1", top);
        store.Save("AreaLevel2", top);
        store.Save("AreaResetLevel2", std::int32_t{3});
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(std::filesystem::path(engine::Resources::Root()) / path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Visits the object and then its children, depth first. Labels with an empty key are passed
    // over, and the set keeps a key shared by several labels once.
    void CollectKeys(const engine::GameObject& object, std::set<std::string>& keys) const {
        if (const auto* localization = object.GetComponent<Localization>();
            localization && !localization->LangKey.empty())
            keys.insert(localization->LangKey);
        for (const auto& child : object.Children())
            CollectKeys(*child, keys);
    }
};

TEST_F(LanguageKeysTest, EveryKeyOnALabelIsOneTheCheckerAsksFor) {
    // begin() and end() come from two separate calls, so FixedLanguageKeys() has to return the
    // same container each time.
    std::set<std::string> known(TableChecker::FixedLanguageKeys().begin(),
                                TableChecker::FixedLanguageKeys().end());
    for (const auto& [id, sheep] : StaticData::Instance()->SheepInfo())
        known.insert(sheep.UsName);
    std::set<std::string> used;
    for (const auto& root : engine::World::Get().Roots())
        CollectKeys(*root, used);
    // These two prove that the walk reached the labels; with an empty set the loop below would
    // pass without checking anything.
    EXPECT_TRUE(used.contains("MAX"));
    EXPECT_TRUE(used.contains("Reset"));
    for (const std::string& key : used)
        EXPECT_TRUE(known.contains(key))
            << "a label carries the key \"" << key << "\", which TableChecker::FixedLanguageKeys lacks";
}

} // namespace
