#include "data/DataTools.h"

#include "data/DataError.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberChars.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <system_error>

namespace {

constexpr std::string_view DataFolder = "Data/";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view WhiteSpace = " \t\r\n\v\f";

// A text in quotes, with its control characters made visible.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\r')
            quoted += "\\r";
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '\t')
            quoted += "\\t";
        else
            quoted += c;
    }
    return quoted + "\"";
}

std::string LinePlace(std::string_view name, std::int32_t line) {
    return std::string(name) + " line " + std::to_string(line);
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

// The whole text as a number of type T, or nothing. A leading "+" is allowed; infinities and NaN are not.
template <class T> std::optional<T> ParseWhole(std::string_view text) {
    text = Trim(text);
    const bool plus = text.starts_with('+');
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || (plus && text.starts_with('-')))
        return std::nullopt;
    T value{};
    const auto result = engine::FromChars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size())
        return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            return std::nullopt;
    return value;
}

void CheckHeader(const DataTable& table) {
    std::set<std::string> seen;
    for (const auto& column : table.m_Columns)
        if (!seen.insert(column).second)
            throw DataError(LinePlace(table.m_Name, 1) + ": column " + Quote(column) + " appears twice");
}

void AddRow(DataTable& table, std::int32_t line, const std::vector<std::string>& cells) {
    if (table.m_Columns.empty())
        throw DataError(LinePlace(table.m_Name, line) + ": data row before the header (line 1 is empty)");
    if (cells.size() > table.m_Columns.size())
        throw DataError(LinePlace(table.m_Name, line) + ": " + std::to_string(cells.size()) +
                        " cells but the header has " + std::to_string(table.m_Columns.size()) + " columns");
    DataRow row;
    row.m_Line = line;
    for (std::size_t j = 0; j < cells.size(); ++j)
        row.m_Cells.emplace(table.m_Columns[j], cells[j]);
    const auto [existing, added] = table.m_Rows.emplace(cells[0], std::move(row));
    if (!added)
        throw DataError(LinePlace(table.m_Name, line) + ": row key " + Quote(cells[0]) + " repeats line " +
                        std::to_string(existing->second.m_Line));
}

// Row keys are exactly "1" ... "N" for N rows, so every number in that range addresses one row.
void CheckRowKeys(const DataTable& table) {
    const auto count = table.m_Rows.size();
    for (const auto& [key, row] : table.m_Rows) {
        const auto number = ParseWhole<std::int64_t>(key);
        if (!number || *number < 1 || static_cast<std::size_t>(*number) > count ||
            std::to_string(*number) != key)
            throw DataError(LinePlace(table.m_Name, row.m_Line) + ": row key " + Quote(key) +
                            " is not a number from 1 to " + std::to_string(count));
    }
}

std::string MissingColumnHint(const DataTable& table, std::string_view column) {
    for (const auto& name : table.m_Columns)
        if (name.size() == column.size() + 1 && name.starts_with(column) && name.back() == '\r')
            return " (the header has " + Quote(name) + ": save the table with bare line feeds)";
    return "";
}

} // namespace

void DataTools::Init() {
    const auto load = [](DataTable& field, const std::string& name) {
        if (field.m_Name.empty())
            field = LoadData(name);
    };
    load(dataRoleInfo, "RoleInfo");
    load(dataAreaInfo, "AreaInfo");
    for (std::size_t i = 0; i < dataAreaLevelInfo.size(); ++i)
        load(dataAreaLevelInfo[i], "Area" + std::to_string(i + 1) + "Info");
    load(dataGameLevelInfo, "GameLevelInfo");
    load(dataMachineInfo, "MachineInfo");
    load(dataSheepInfo, "SheepInfo");
    load(dataGeniusInfo, "GeniusInfo");
    load(dataLanguageInfo, "LanguageInfo");
}

void DataTools::Clear() {
    for (DataTable* table : {&dataRoleInfo, &dataAreaInfo, &dataGameLevelInfo, &dataMachineInfo,
                             &dataSheepInfo, &dataGeniusInfo, &dataLanguageInfo})
        *table = DataTable{};
    dataAreaLevelInfo.fill(DataTable{});
}

DataTable DataTools::LoadData(const std::string& sName) {
    const std::string path = std::string(DataFolder) + sName;
    const auto text = engine::Resources::LoadText(path);
    if (!text)
        throw DataError(path + ": the table is missing");
    return ParseTable(path, *text);
}

DataTable DataTools::ParseTable(std::string_view name, std::string_view text) {
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    DataTable table;
    table.m_Name = name;
    std::int32_t index = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        const auto line = text.substr(start, end - start);
        if (line.find('\0') != std::string_view::npos)
            throw DataError(LinePlace(table.m_Name, index + 1) +
                            ": holds a NUL byte (the table is saved as UTF-16?): save it as UTF-8");
        if (CodePointCount(line) >= 3) {
            if (index == 0) {
                table.m_Columns = Split(line, ',');
                CheckHeader(table);
            } else {
                AddRow(table, index + 1, Split(line, ','));
            }
        }
        ++index;
        start = end + 1;
    }
    CheckRowKeys(table);
    return table;
}

std::vector<std::string> DataTools::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::int32_t DataTools::ParseInt(std::string_view text, std::string_view what) {
    const auto value = ParseWhole<std::int32_t>(text);
    if (!value)
        throw DataError(std::string(what) + " = " + Quote(text) + " is not a whole number");
    return *value;
}

std::int64_t DataTools::ParseLong(std::string_view text, std::string_view what) {
    const auto value = ParseWhole<std::int64_t>(text);
    if (!value)
        throw DataError(std::string(what) + " = " + Quote(text) + " is not a whole number");
    return *value;
}

float DataTools::ParseFloat(std::string_view text, std::string_view what) {
    const auto value = ParseWhole<float>(text);
    if (!value)
        throw DataError(std::string(what) + " = " + Quote(text) + " is not a number");
    return *value;
}

double DataTools::ParseDouble(std::string_view text, std::string_view what) {
    const auto value = ParseWhole<double>(text);
    if (!value)
        throw DataError(std::string(what) + " = " + Quote(text) + " is not a number");
    return *value;
}

bool DataTools::ReadsAsInt(std::string_view text) {
    return ParseWhole<std::int32_t>(text).has_value();
}

bool DataTools::ReadsAsFloat(std::string_view text) {
    return ParseWhole<float>(text).has_value();
}

bool DataTools::ReadsAsDouble(std::string_view text) {
    return ParseWhole<double>(text).has_value();
}

std::string DataTools::Where(std::string_view sName, std::int32_t index, std::string_view column) {
    const DataTable& table = Table(sName);
    const auto row = table.m_Rows.find(std::to_string(index));
    const std::string place = row == table.m_Rows.end() ? table.m_Name + " row " + std::to_string(index)
                                                        : LinePlace(table.m_Name, row->second.m_Line);
    return place + ": cell " + Quote(column);
}

const DataTable& DataTools::Table(std::string_view sName) {
    for (const DataTable* table : {&dataRoleInfo, &dataAreaInfo, &dataGameLevelInfo, &dataMachineInfo,
                                   &dataSheepInfo, &dataGeniusInfo, &dataLanguageInfo})
        if (table->m_Name.substr(DataFolder.size()) == sName)
            return *table;
    for (const DataTable& table : dataAreaLevelInfo)
        if (table.m_Name.substr(DataFolder.size()) == sName)
            return table;
    throw DataError(std::string(DataFolder) + std::string(sName) + ": the table is not loaded");
}

const DataTable& DataTools::AreaLevelTable(std::int32_t areaID) {
    if (areaID < 1 || areaID > static_cast<std::int32_t>(dataAreaLevelInfo.size()))
        throw DataError("there is no level table for pasture " + std::to_string(areaID));
    return dataAreaLevelInfo[areaID - 1];
}

std::int32_t DataTools::ListLength(const DataTable& table) {
    return static_cast<std::int32_t>(table.m_Rows.size());
}

const std::string& DataTools::Cell(const DataTable& table, std::int32_t index, std::string_view column) {
    const auto row = table.m_Rows.find(std::to_string(index));
    if (row == table.m_Rows.end())
        throw DataError(table.m_Name + ": no row " + std::to_string(index) + " (the table has " +
                        std::to_string(table.m_Rows.size()) + " rows)");
    const auto cell = row->second.m_Cells.find(std::string(column));
    if (cell != row->second.m_Cells.end())
        return cell->second;
    const std::string place = LinePlace(table.m_Name, row->second.m_Line);
    if (std::find(table.m_Columns.begin(), table.m_Columns.end(), column) == table.m_Columns.end())
        throw DataError(place + ": no column " + Quote(column) + MissingColumnHint(table, column));
    throw DataError(place + ": the row has no cell in column " + Quote(column));
}

// The cell read as T; the message naming the cell is written only for a cell that does not read.
template <class T>
T DataTools::ReadCell(const DataTable& table, std::int32_t index, std::string_view column,
                      T (*parse)(std::string_view, std::string_view)) {
    const std::string& cell = Cell(table, index, column);
    if (const auto value = ParseWhole<T>(cell))
        return *value;
    return parse(cell, LinePlace(table.m_Name, table.m_Rows.at(std::to_string(index)).m_Line) + ": cell " +
                           Quote(column));
}

std::int32_t DataTools::IntCell(const DataTable& table, std::int32_t index, std::string_view column) {
    return ReadCell<std::int32_t>(table, index, column, &ParseInt);
}

float DataTools::FloatCell(const DataTable& table, std::int32_t index, std::string_view column) {
    return ReadCell<float>(table, index, column, &ParseFloat);
}

double DataTools::NumberCell(const DataTable& table, std::int32_t index, std::string_view column) {
    return ReadCell<double>(table, index, column, &ParseDouble);
}

std::int32_t DataTools::GetSheepListLength() {
    return ListLength(dataSheepInfo);
}
std::int32_t DataTools::GetSheepID(std::int32_t index) {
    return IntCell(dataSheepInfo, index, "id");
}
std::string DataTools::GetSheepName(std::int32_t index) {
    return Cell(dataSheepInfo, index, "名字");
}
std::string DataTools::GetSheepUsName(std::int32_t index) {
    return Cell(dataSheepInfo, index, "英文");
}
std::int32_t DataTools::GetSheepCoins(std::int32_t index) {
    return IntCell(dataSheepInfo, index, "头顶金币系数");
}
std::string DataTools::GetSheepText(std::int32_t index) {
    return Cell(dataSheepInfo, index, "测试");
}

std::int32_t DataTools::GetAreaListLength() {
    return ListLength(dataAreaInfo);
}
std::int32_t DataTools::GetAreaID(std::int32_t index) {
    return IntCell(dataAreaInfo, index, "id");
}

std::int32_t DataTools::GetAreaLevelListLength(std::int32_t areaID) {
    return ListLength(AreaLevelTable(areaID));
}
std::int32_t DataTools::GetAreaLevelID(std::int32_t areaID, std::int32_t index) {
    return IntCell(AreaLevelTable(areaID), index, "id");
}
std::int32_t DataTools::GetAreaLevelCapacity(std::int32_t areaID, std::int32_t index) {
    return IntCell(AreaLevelTable(areaID), index, "剪毛机容量");
}
float DataTools::GetAreaLevelSpeed(std::int32_t areaID, std::int32_t index) {
    return FloatCell(AreaLevelTable(areaID), index, "速度");
}
float DataTools::GetAreaLevelWoolTime(std::int32_t areaID, std::int32_t index) {
    return FloatCell(AreaLevelTable(areaID), index, "剪毛时间");
}
float DataTools::GetAreaLevelEatTime(std::int32_t areaID, std::int32_t index) {
    return FloatCell(AreaLevelTable(areaID), index, "吃草时间");
}
double DataTools::GetAreaLevelYield(std::int32_t areaID, std::int32_t index) {
    return NumberCell(AreaLevelTable(areaID), index, "羊毛产量");
}
double DataTools::GetAreaLevelUpgradePrice(std::int32_t areaID, std::int32_t index) {
    return NumberCell(AreaLevelTable(areaID), index, "升级价格");
}

std::int32_t DataTools::GetGameLevelListLength() {
    return ListLength(dataGameLevelInfo);
}
std::int32_t DataTools::GetGameLevelID(std::int32_t index) {
    return IntCell(dataGameLevelInfo, index, "id");
}
double DataTools::GetGameLevelEXP(std::int32_t index) {
    return NumberCell(dataGameLevelInfo, index, "升级经验");
}
double DataTools::GetGameLevelAward(std::int32_t index) {
    return NumberCell(dataGameLevelInfo, index, "奖励金币");
}

std::int32_t DataTools::GetMachineListLength() {
    return ListLength(dataMachineInfo);
}
std::int32_t DataTools::GetMachineID(std::int32_t index) {
    return IntCell(dataMachineInfo, index, "id");
}
float DataTools::GetMachineSheep(std::int32_t index) {
    return FloatCell(dataMachineInfo, index, "运输速度");
}
double DataTools::GetMachineCapacity(std::int32_t index) {
    return NumberCell(dataMachineInfo, index, "运输容量");
}
double DataTools::GetMachineUpgradePrice(std::int32_t index) {
    return NumberCell(dataMachineInfo, index, "升级价格");
}

std::int32_t DataTools::GetGeniusListLength() {
    return ListLength(dataGeniusInfo);
}
std::int32_t DataTools::GetGeniusID(std::int32_t index) {
    return IntCell(dataGeniusInfo, index, "id");
}
std::string DataTools::GetGeniusInfo(std::int32_t index) {
    return Cell(dataGeniusInfo, index, "详情");
}
std::string DataTools::GetGeniusInfo_US(std::int32_t index) {
    return Cell(dataGeniusInfo, index, "详情1");
}
std::int32_t DataTools::GetGeniusYield(std::int32_t index) {
    return IntCell(dataGeniusInfo, index, "加成增减（0减1加）");
}
std::string DataTools::GetGeniusPrice(std::int32_t index) {
    return Cell(dataGeniusInfo, index, "价格");
}
std::string DataTools::GetGeniusAddition(std::int32_t index) {
    return Cell(dataGeniusInfo, index, "加成");
}

std::int32_t DataTools::GetLanguageListLength() {
    return ListLength(dataLanguageInfo);
}
std::int32_t DataTools::GetLanguageID(std::int32_t index) {
    return IntCell(dataLanguageInfo, index, "id");
}
std::string DataTools::GetLanguageName(std::int32_t index) {
    return Cell(dataLanguageInfo, index, "名字");
}
std::string DataTools::GetLanguageCN(std::int32_t index) {
    return Cell(dataLanguageInfo, index, "中文");
}
std::string DataTools::GetLanguageUS(std::int32_t index) {
    return Cell(dataLanguageInfo, index, "英文");
}
