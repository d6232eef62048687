#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One data row of a balance table: its cells by column name, and the line (from 1) it came from.
struct DataRow {
    std::int32_t m_Line = 0;
    std::map<std::string, std::string> m_Cells;
};

// A loaded balance table: rows by row key. `m_Name` is the resource path ("Data/Area3Info") that every
// error message starts with.
struct DataTable {
    std::string m_Name;
    std::vector<std::string> m_Columns;
    std::map<std::string, DataRow> m_Rows;
};

// Loads the 21 balance tables and reads their cells. The table text format:
// - Lines end at each line feed. A carriage return is not removed: in a table saved with CRLF it stays
//   at the end of the last cell and of the last column name, and that column is then not found (the
//   error says so). A leading byte order mark is dropped.
// - A line that is empty or shorter than 3 characters (code points) is skipped, wherever it stands.
// - Line 1 is the header: the column names, cut at commas. Only line 1 can be the header; a data row
//   after an empty first line is an error.
// - Every other line is a data row, cut at every comma. There is no quoting: a quote is an ordinary
//   character and no cell can hold a comma. Nothing is trimmed. A trailing comma makes one more (empty)
//   cell, so a row with a trailing comma is longer than a header without one and is an error.
// - Cell j is stored under column name j; a shorter row lacks the remaining columns. The row key is cell 0
//   and the keys must be exactly "1" ... "N" for N data rows.
// - A NUL byte (a table saved as UTF-16) is an error on the line that holds it.
// Errors throw DataError naming the table, the line and the column or cell.
class DataTools {
public:
    // Loads every table not loaded yet, in a fixed order; a second call loads nothing.
    static void Init();
    // Forgets every loaded table, so the next Init loads them again.
    static void Clear();
    // The table at resource path "Data/" + sName.
    static DataTable LoadData(const std::string& sName);
    // Parses a table's text; `name` is the resource path used in error messages.
    static DataTable ParseTable(std::string_view name, std::string_view text);

    // The parts of `text` between the separators: a line's cells at ",", a list cell's entries at "_".
    // Nothing is trimmed; n separators give n + 1 parts, so an empty text gives one empty part.
    static std::vector<std::string> Split(std::string_view text, char separator);

    // Cell parsers, shared with the records and the table checker. Surrounding white space (carriage return
    // included) is ignored; `what` starts the error message, e.g. `Data/MachineInfo line 4: cell "运输容量"`.
    static std::int32_t ParseInt(std::string_view text, std::string_view what);
    // A whole number of 64 bits (the talent prices).
    static std::int64_t ParseLong(std::string_view text, std::string_view what);
    static float ParseFloat(std::string_view text, std::string_view what);
    static double ParseDouble(std::string_view text, std::string_view what);
    // Whether the parser of that kind reads the text, for a caller that writes its message only for a
    // cell it cannot read.
    static bool ReadsAsInt(std::string_view text);
    static bool ReadsAsFloat(std::string_view text);
    static bool ReadsAsDouble(std::string_view text);
    // The start of an error message about one cell of a loaded table, e.g.
    // `Data/SheepInfo line 4: cell "头顶金币系数"`. sName is the table's name ("SheepInfo").
    static std::string Where(std::string_view sName, std::int32_t index, std::string_view column);

    static std::int32_t GetSheepListLength();
    static std::int32_t GetSheepID(std::int32_t index);
    static std::string GetSheepName(std::int32_t index);
    static std::string GetSheepUsName(std::int32_t index);
    static std::int32_t GetSheepCoins(std::int32_t index);
    static std::string GetSheepText(std::int32_t index);

    static std::int32_t GetAreaListLength();
    static std::int32_t GetAreaID(std::int32_t index);

    // The level table of pasture areaID (1 to 15).
    static std::int32_t GetAreaLevelListLength(std::int32_t areaID);
    static std::int32_t GetAreaLevelID(std::int32_t areaID, std::int32_t index);
    static std::int32_t GetAreaLevelCapacity(std::int32_t areaID, std::int32_t index);
    static float GetAreaLevelSpeed(std::int32_t areaID, std::int32_t index);
    static float GetAreaLevelWoolTime(std::int32_t areaID, std::int32_t index);
    static float GetAreaLevelEatTime(std::int32_t areaID, std::int32_t index);
    static double GetAreaLevelYield(std::int32_t areaID, std::int32_t index);
    static double GetAreaLevelUpgradePrice(std::int32_t areaID, std::int32_t index);

    static std::int32_t GetGameLevelListLength();
    static std::int32_t GetGameLevelID(std::int32_t index);
    static double GetGameLevelEXP(std::int32_t index);
    static double GetGameLevelAward(std::int32_t index);

    static std::int32_t GetMachineListLength();
    static std::int32_t GetMachineID(std::int32_t index);
    static float GetMachineSheep(std::int32_t index);
    static double GetMachineCapacity(std::int32_t index);
    static double GetMachineUpgradePrice(std::int32_t index);

    static std::int32_t GetGeniusListLength();
    static std::int32_t GetGeniusID(std::int32_t index);
    static std::string GetGeniusInfo(std::int32_t index);
    static std::string GetGeniusInfo_US(std::int32_t index);
    static std::int32_t GetGeniusYield(std::int32_t index);
    static std::string GetGeniusPrice(std::int32_t index);
    static std::string GetGeniusAddition(std::int32_t index);

    static std::int32_t GetLanguageListLength();
    static std::int32_t GetLanguageID(std::int32_t index);
    static std::string GetLanguageName(std::int32_t index);
    static std::string GetLanguageCN(std::int32_t index);
    static std::string GetLanguageUS(std::int32_t index);

private:
    static const DataTable& Table(std::string_view sName);
    static const DataTable& AreaLevelTable(std::int32_t areaID);
    static std::int32_t ListLength(const DataTable& table);
    static const std::string& Cell(const DataTable& table, std::int32_t index, std::string_view column);
    template <class T>
    static T ReadCell(const DataTable& table, std::int32_t index, std::string_view column,
                      T (*parse)(std::string_view, std::string_view));
    static std::int32_t IntCell(const DataTable& table, std::int32_t index, std::string_view column);
    static float FloatCell(const DataTable& table, std::int32_t index, std::string_view column);
    static double NumberCell(const DataTable& table, std::int32_t index, std::string_view column);

    static inline DataTable dataRoleInfo;
    static inline DataTable dataAreaInfo;
    static inline std::array<DataTable, 15> dataAreaLevelInfo;
    static inline DataTable dataGameLevelInfo;
    static inline DataTable dataMachineInfo;
    static inline DataTable dataSheepInfo;
    static inline DataTable dataGeniusInfo;
    static inline DataTable dataLanguageInfo;
};
