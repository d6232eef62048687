#pragma once

#include "data/DataTools.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// One problem of a balance table. `m_Line` is the line (from 1) it was found on, 0 when it concerns the
// table as a whole; `m_Message` starts with the file and names the line and the column or cell.
struct TableProblem {
    std::string m_Table;
    std::int32_t m_Line = 0;
    std::string m_Message;
};

// Reads the 21 balance tables from a folder with the game's loader and lists every problem at once: the
// loader's format errors (reading goes on past a bad line), cells that do not parse as the game reads
// them, amounts, speeds and times the game cannot play on (zero or negative where it divides or waits by
// them, or beyond what it can hold), and the rules the game relies on across tables: row keys (which
// are the ids) that run 1, 2, 3 ... without gaps, a pasture's sheep count equal to its level and at most
// MaxPastureLevels levels, a player level for every pasture opening, a positive coin divisor and a sheep
// for every pasture, five prices and five bonuses for each of the ten talents (a lowering bonus below
// 100 %), and a language row for every key a label can carry.
class TableChecker {
public:
    explicit TableChecker(std::filesystem::path folder);

    std::vector<TableProblem> Check();
    // Checks the tables of `folder`; throws DataError listing every problem, one a line, when there is one.
    static void Require(const std::filesystem::path& folder);

    // The largest price, yield, capacity, experience or award a table may hold. The shipped tables reach
    // about 3.4e23; with every multiplier at its top (resets, talents, sales, 15 pastures of 100 sheep) a
    // farm of such values earns below 1e36 coins a second, so no saved amount nears its ceiling (1e75).
    static constexpr double AmountCeiling = 1e30;
    // The fastest sheep or truck, in canvas units a second (the shipped tables stop below 400).
    static constexpr double SpeedCeiling = 1e4;
    // The longest shearing or eating time, in seconds.
    static constexpr double TimeCeiling = 86400.0;
    // The most levels, and so sheep, a pasture can have (the shipped pastures have 30).
    static constexpr std::int32_t MaxPastureLevels = 100;

    // The language keys that the game's labels carry besides the sheep's English names.
    static const std::vector<std::string>& FixedLanguageKeys();

private:
    enum class CellKind { Text, Int, Float, Number };
    // The values of a number column the game can play on: from 0 (0 itself only when m_ZeroAllowed) to
    // m_Highest. A column without limits has m_Highest 0.
    struct Limits {
        bool m_ZeroAllowed = false;
        double m_Highest = 0.0;
    };
    struct Column {
        const char* m_Name;
        CellKind m_Kind;
        Limits m_Limits = {};
    };

    void Load(const std::string& name);
    // Parses the text, recovering from each loader error so that the lines after it are read too.
    void Parse(const std::string& name, std::string text);
    void CheckCells(const std::string& name, const std::vector<Column>& columns);
    void CheckLimits(const std::string& name, const DataRow& row, const Column& column, double value);
    void CheckPastures();
    void CheckPlayerLevels();
    void CheckMachine();
    void CheckSheep();
    void CheckTalents();
    void CheckLanguage();

    const DataTable* Find(const std::string& name) const;
    // The rows in key order 1, 2, 3 ...
    std::vector<const DataRow*> Rows(const DataTable& table) const;
    // A cell that was checked to be present and readable, or nullptr.
    const std::string* ReadableCell(const std::string& name, const DataRow& row,
                                    std::string_view column) const;
    std::string Place(const std::string& name, const DataRow& row, std::string_view column) const;
    std::string FileName(const std::string& name) const;
    void Report(const std::string& name, std::int32_t line, std::string message);

    std::filesystem::path m_Folder;
    std::map<std::string, DataTable> m_Tables;
    // The file each table was read from.
    std::map<std::string, std::string> m_Files;
    // "table/line/column" of every cell found unreadable, so that later rules pass it by.
    std::set<std::string> m_BadCells;
    // "file line N" of every row whose key the reading had to change: its cells are not checked.
    std::set<std::string> m_Rekeyed;
    std::vector<TableProblem> m_Problems;
};
