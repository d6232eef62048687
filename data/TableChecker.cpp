#include "data/TableChecker.h"

#include "bus/Consts.h"
#include "data/DataError.h"
#include "engine/core/NumberChars.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* CapacityColumn = "剪毛机容量";
constexpr std::int32_t TalentCount = 10;
constexpr std::size_t TalentLevels = 5;

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : std::string(1, separator)) + parts[i];
    return text;
}

std::size_t CodePointCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The line number of a loader error "NAME line N: ...", or 0 when it names no line.
std::int32_t ErrorLine(std::string_view message, std::string_view name) {
    const std::string prefix = std::string(name) + " line ";
    if (!message.starts_with(prefix))
        return 0;
    message.remove_prefix(prefix.size());
    std::int32_t line = 0;
    for (std::size_t i = 0; i < message.size() && message[i] >= '0' && message[i] <= '9'; ++i)
        line = line * 10 + (message[i] - '0');
    return line;
}

// Makes a line that the loader refused readable: a row with more cells than the header loses the extra
// cells; a row whose key repeats or leaves the range 1 ... N takes the smallest key no other row has.
// Returns whether the row's key changed, so that the row's place in the table is a guess.
bool Repair(std::vector<std::string>& lines, std::size_t index) {
    const std::size_t columns = DataTools::Split(lines[0], ',').size();
    std::vector<std::string> cells = DataTools::Split(lines[index], ',');
    if (cells.size() > columns) {
        cells.resize(columns);
        lines[index] = Join(cells, ',');
        return false;
    }
    std::set<std::string> keys;
    std::size_t rows = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (CodePointCount(lines[i]) < 3)
            continue;
        ++rows;
        if (i != index)
            keys.insert(DataTools::Split(lines[i], ',')[0]);
    }
    for (std::size_t key = 1; key <= rows; ++key) {
        if (!keys.contains(std::to_string(key))) {
            cells[0] = std::to_string(key);
            lines[index] = Join(cells, ',');
            return true;
        }
    }
    lines[index].clear();
    return true;
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A limit as the messages show it: "10000", "1e+30".
std::string Number(double value) {
    char text[32];
    const auto end = engine::ToChars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

} // namespace

TableChecker::TableChecker(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

const std::vector<std::string>& TableChecker::FixedLanguageKeys() {
    // The pasture button's captions, the keys of the labels the scene builds, then the settings' tips
    // about an export or an import.
    static const std::vector<std::string> Keys = {
        "MAX",           "Reset",        "Upgrade",        "Claim",         "Double",
        "Speed Up",      "Language",     "Export Save",    "Import Save",   "Import Question",
        "Replace",       "Cancel",       "Save Exported",  "Export Failed", "Import Where",
        "Save Not Ours", "Save Damaged", "Save Unreadable"};
    return Keys;
}

std::vector<TableProblem> TableChecker::Check() {
    m_Tables.clear();
    m_Files.clear();
    m_BadCells.clear();
    m_Rekeyed.clear();
    m_Problems.clear();
    const Limits amount{false, AmountCeiling};
    const Limits speed{false, SpeedCeiling};
    const Limits time{true, TimeCeiling};
    const std::vector<Column> pasture = {{"id", CellKind::Int},
                                         {CapacityColumn, CellKind::Int},
                                         {"速度", CellKind::Float, speed},
                                         {"剪毛时间", CellKind::Float, time},
                                         {"吃草时间", CellKind::Float, time},
                                         {"羊毛产量", CellKind::Number, amount},
                                         {"升级价格", CellKind::Number, amount}};
    const std::vector<std::pair<std::string, std::vector<Column>>> tables = [&] {
        std::vector<std::pair<std::string, std::vector<Column>>> list = {
            {"RoleInfo", {}}, {"AreaInfo", {{"id", CellKind::Int}}}};
        for (std::int32_t n = 1; n <= Consts::MaxAreaCount; ++n)
            list.emplace_back("Area" + std::to_string(n) + "Info", pasture);
        list.emplace_back("GameLevelInfo",
                          std::vector<Column>{{"id", CellKind::Int},
                                              {"升级经验", CellKind::Number, amount},
                                              {"奖励金币", CellKind::Number, {true, AmountCeiling}}});
        list.emplace_back("MachineInfo", std::vector<Column>{{"id", CellKind::Int},
                                                             {"运输速度", CellKind::Float, speed},
                                                             {"运输容量", CellKind::Number, amount},
                                                             {"升级价格", CellKind::Number, amount}});
        list.emplace_back("SheepInfo", std::vector<Column>{{"id", CellKind::Int},
                                                           {"名字", CellKind::Text},
                                                           {"英文", CellKind::Text},
                                                           {"头顶金币系数", CellKind::Int},
                                                           {"测试", CellKind::Text}});
        list.emplace_back("GeniusInfo", std::vector<Column>{{"id", CellKind::Int},
                                                            {"详情", CellKind::Text},
                                                            {"详情1", CellKind::Text},
                                                            {"加成增减（0减1加）", CellKind::Int},
                                                            {"价格", CellKind::Text},
                                                            {"加成", CellKind::Text}});
        list.emplace_back("LanguageInfo", std::vector<Column>{{"id", CellKind::Int},
                                                              {"名字", CellKind::Text},
                                                              {"中文", CellKind::Text},
                                                              {"英文", CellKind::Text}});
        return list;
    }();
    for (const auto& [name, columns] : tables) {
        Load(name);
        if (!Find(name))
            continue;
        CheckCells(name, columns);
    }
    CheckPastures();
    CheckPlayerLevels();
    CheckMachine();
    CheckSheep();
    CheckTalents();
    CheckLanguage();
    std::stable_sort(m_Problems.begin(), m_Problems.end(), [&](const TableProblem& a, const TableProblem& b) {
        const auto order = [&](const std::string& table) {
            return std::find_if(tables.begin(), tables.end(),
                                [&](const auto& entry) { return entry.first == table; });
        };
        return std::pair(order(a.m_Table), a.m_Line) < std::pair(order(b.m_Table), b.m_Line);
    });
    return m_Problems;
}

void TableChecker::Require(const std::filesystem::path& folder) {
    const std::vector<TableProblem> problems = TableChecker(folder).Check();
    if (problems.empty())
        return;
    std::string message = "the balance tables in " + folder.string() + " have " +
                          std::to_string(problems.size()) +
                          (problems.size() == 1 ? " problem:" : " problems:");
    for (const TableProblem& problem : problems)
        message += "\n  " + problem.m_Message;
    throw DataError(message);
}

void TableChecker::Load(const std::string& name) {
    std::filesystem::path file = m_Folder / (name + ".csv");
    if (!std::filesystem::exists(file) && std::filesystem::exists(m_Folder / (name + ".txt")))
        file = m_Folder / (name + ".txt");
    m_Files[name] = file.string();
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Report(name, 0, FileName(name) + ": the table is missing");
        return;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    Parse(name, std::move(text).str());
}

void TableChecker::Parse(const std::string& name, std::string text) {
    std::vector<std::string> lines = DataTools::Split(text, '\n');
    for (std::size_t attempt = 0; attempt <= lines.size(); ++attempt) {
        try {
            DataTable table = DataTools::ParseTable(FileName(name), Join(lines, '\n'));
            if (table.m_Columns.empty())
                Report(name, 1, FileName(name) + " line 1: the table is empty");
            else
                m_Tables[name] = std::move(table);
            return;
        } catch (const DataError& error) {
            const std::int32_t line = ErrorLine(error.what(), FileName(name));
            Report(name, line, error.what());
            if (line <= 1 || static_cast<std::size_t>(line) > lines.size())
                return;
            if (Repair(lines, static_cast<std::size_t>(line - 1)))
                m_Rekeyed.insert(FileName(name) + " line " + std::to_string(line));
        }
    }
}

void TableChecker::CheckCells(const std::string& name, const std::vector<Column>& columns) {
    const DataTable& table = *Find(name);
    std::vector<Column> present;
    for (const Column& column : columns) {
        const auto has = [&](const std::string& header) {
            return std::find(table.m_Columns.begin(), table.m_Columns.end(), header) != table.m_Columns.end();
        };
        if (has(column.m_Name)) {
            present.push_back(column);
            continue;
        }
        Report(name, 1,
               FileName(name) + " line 1: no column " + Quote(column.m_Name) +
                   (has(std::string(column.m_Name) + "\r")
                        ? " (it ends in a carriage return: save the table with bare line feeds)"
                        : ""));
    }
    for (const DataRow* row : Rows(table)) {
        if (!m_Rekeyed.empty() &&
            m_Rekeyed.contains(FileName(name) + " line " + std::to_string(row->m_Line))) {
            for (const Column& column : present)
                m_BadCells.insert(Place(name, *row, column.m_Name));
            continue;
        }
        std::string missing;
        for (const Column& column : present) {
            const auto cell = row->m_Cells.find(column.m_Name);
            if (cell == row->m_Cells.end()) {
                missing += (missing.empty() ? "" : ", ") + Quote(column.m_Name);
                continue;
            }
            // The cell's place is written out only for a cell that does not read.
            const std::string& text = cell->second;
            if (column.m_Kind == CellKind::Int      ? DataTools::ReadsAsInt(text)
                : column.m_Kind == CellKind::Float  ? DataTools::ReadsAsFloat(text)
                : column.m_Kind == CellKind::Number ? DataTools::ReadsAsDouble(text)
                                                    : true) {
                if (column.m_Kind == CellKind::Float)
                    CheckLimits(name, *row, column, DataTools::ParseFloat(text, ""));
                else if (column.m_Kind == CellKind::Number)
                    CheckLimits(name, *row, column, DataTools::ParseDouble(text, ""));
                continue;
            }
            const std::string place = Place(name, *row, column.m_Name);
            try {
                if (column.m_Kind == CellKind::Int)
                    DataTools::ParseInt(text, place);
                else if (column.m_Kind == CellKind::Float)
                    DataTools::ParseFloat(text, place);
                else
                    DataTools::ParseDouble(text, place);
            } catch (const DataError& error) {
                Report(name, row->m_Line, error.what());
                m_BadCells.insert(place);
            }
        }
        if (!missing.empty())
            Report(name, row->m_Line,
                   FileName(name) + " line " + std::to_string(row->m_Line) + ": the row has no cell in " +
                       missing);
    }
}

void TableChecker::CheckLimits(const std::string& name, const DataRow& row, const Column& column,
                               double value) {
    const Limits& limits = column.m_Limits;
    if (limits.m_Highest == 0.0)
        return;
    const auto shown = [&] {
        return Place(name, row, column.m_Name) + " = " + Quote(row.m_Cells.at(column.m_Name));
    };
    if (value < 0.0 || (value == 0.0 && !limits.m_ZeroAllowed))
        Report(name, row.m_Line,
               shown() + (limits.m_ZeroAllowed ? " must be 0 or more" : " must be above 0"));
    else if (value > limits.m_Highest)
        Report(name, row.m_Line,
               shown() + " is more than the game can hold: at most " + Number(limits.m_Highest));
}

void TableChecker::CheckPastures() {
    for (std::int32_t n = 1; n <= Consts::MaxAreaCount; ++n) {
        const std::string name = "Area" + std::to_string(n) + "Info";
        const DataTable* table = Find(name);
        if (!table)
            continue;
        if (table->m_Rows.empty())
            Report(name, 0, FileName(name) + ": the pasture has no levels");
        if (static_cast<std::int32_t>(table->m_Rows.size()) > MaxPastureLevels)
            Report(name, 0,
                   FileName(name) + ": " + std::to_string(table->m_Rows.size()) +
                       " levels, but a pasture has at most " + std::to_string(MaxPastureLevels) +
                       " (a sheep a level)");
        std::int32_t level = 0;
        for (const DataRow* row : Rows(*table)) {
            ++level;
            const std::string* capacity = ReadableCell(name, *row, CapacityColumn);
            if (capacity && DataTools::ParseInt(*capacity, "") != level)
                Report(name, row->m_Line,
                       Place(name, *row, CapacityColumn) + " = " + Quote(*capacity) + " at level " +
                           std::to_string(level) + ": a pasture holds as many sheep as its level");
        }
    }
}

void TableChecker::CheckPlayerLevels() {
    const std::string name = "GameLevelInfo";
    const DataTable* table = Find(name);
    const auto lastOpening = (Consts::MaxAreaCount - 1) * Consts::UnlockAreaLevel;
    if (table && static_cast<std::int32_t>(table->m_Rows.size()) < lastOpening)
        Report(name, 0,
               FileName(name) + ": " + std::to_string(table->m_Rows.size()) + " player levels, but pasture " +
                   std::to_string(Consts::MaxAreaCount) + " opens at level " + std::to_string(lastOpening));
}

void TableChecker::CheckMachine() {
    const std::string name = "MachineInfo";
    const DataTable* table = Find(name);
    if (table && table->m_Rows.empty())
        Report(name, 0, FileName(name) + ": the warehouse has no levels");
}

void TableChecker::CheckSheep() {
    const std::string name = "SheepInfo";
    const DataTable* table = Find(name);
    if (!table)
        return;
    if (static_cast<std::int32_t>(table->m_Rows.size()) < Consts::MaxAreaCount)
        Report(name, 0,
               FileName(name) + ": " + std::to_string(table->m_Rows.size()) + " sheep for " +
                   std::to_string(Consts::MaxAreaCount) + " pastures");
    for (const DataRow* row : Rows(*table)) {
        const std::string* divisor = ReadableCell(name, *row, "头顶金币系数");
        if (divisor && DataTools::ParseInt(*divisor, "") <= 0)
            Report(name, row->m_Line,
                   Place(name, *row, "头顶金币系数") + " = " + Quote(*divisor) +
                       " must be above 0: a tapped sheep's coins are divided by it");
    }
}

void TableChecker::CheckTalents() {
    const std::string name = "GeniusInfo";
    const DataTable* table = Find(name);
    if (!table)
        return;
    if (static_cast<std::int32_t>(table->m_Rows.size()) < TalentCount)
        Report(name, 0,
               FileName(name) + ": " + std::to_string(table->m_Rows.size()) + " talents, the game has " +
                   std::to_string(TalentCount));
    for (const DataRow* row : Rows(*table)) {
        bool lowers = false;
        if (const std::string* sign = ReadableCell(name, *row, "加成增减（0减1加）")) {
            const std::int32_t value = DataTools::ParseInt(*sign, "");
            lowers = value == 0;
            if (value != 0 && value != 1)
                Report(name, row->m_Line,
                       Place(name, *row, "加成增减（0减1加）") + " = " + Quote(*sign) +
                           " must be 0 (lowers) or 1 (raises)");
        }
        for (const char* column : {"价格", "加成"}) {
            const std::string* list = ReadableCell(name, *row, column);
            if (!list)
                continue;
            const std::vector<std::string> entries = DataTools::Split(*list, '_');
            const std::string place = Place(name, *row, column);
            if (entries.size() != TalentLevels)
                Report(name, row->m_Line,
                       place + " = " + Quote(*list) + " has " + std::to_string(entries.size()) +
                           " entries: a talent has " + std::to_string(TalentLevels) + " levels");
            for (std::size_t i = 0; i < entries.size(); ++i) {
                try {
                    const std::string what = place + " entry " + std::to_string(i + 1);
                    const bool price = column == std::string_view("价格");
                    const double value = price ? static_cast<double>(DataTools::ParseLong(entries[i], what))
                                               : DataTools::ParseFloat(entries[i], what);
                    if (value <= 0.0)
                        Report(name, row->m_Line, what + " = " + Quote(entries[i]) + " must be above 0");
                    else if (!price && lowers && value >= 100.0)
                        Report(name, row->m_Line,
                               what + " = " + Quote(entries[i]) +
                                   " must be below 100: the talent lowers an amount by this many percent");
                } catch (const DataError& error) {
                    Report(name, row->m_Line, error.what());
                }
            }
        }
    }
}

void TableChecker::CheckLanguage() {
    const std::string name = "LanguageInfo";
    const DataTable* table = Find(name);
    if (!table)
        return;
    std::map<std::string, std::int32_t> keys;
    for (const DataRow* row : Rows(*table)) {
        const std::string* key = ReadableCell(name, *row, "名字");
        if (!key)
            continue;
        const auto [first, added] = keys.emplace(*key, row->m_Line);
        if (!added)
            Report(name, row->m_Line,
                   Place(name, *row, "名字") + " = " + Quote(*key) + " repeats the key of line " +
                       std::to_string(first->second));
    }
    for (const std::string& key : FixedLanguageKeys())
        if (!keys.contains(key))
            Report(name, 0, FileName(name) + ": no row for the key " + Quote(key));
    const DataTable* sheep = Find("SheepInfo");
    if (!sheep)
        return;
    for (const DataRow* row : Rows(*sheep)) {
        const std::string* key = ReadableCell("SheepInfo", *row, "英文");
        if (key && !keys.contains(*key))
            Report("SheepInfo", row->m_Line,
                   Place("SheepInfo", *row, "英文") + " = " + Quote(*key) +
                       ": the sheep's name has no row in " + FileName(name));
    }
}

const DataTable* TableChecker::Find(const std::string& name) const {
    const auto table = m_Tables.find(name);
    return table == m_Tables.end() ? nullptr : &table->second;
}

std::vector<const DataRow*> TableChecker::Rows(const DataTable& table) const {
    std::vector<const DataRow*> rows;
    for (std::size_t key = 1; key <= table.m_Rows.size(); ++key)
        rows.push_back(&table.m_Rows.at(std::to_string(key)));
    return rows;
}

const std::string* TableChecker::ReadableCell(const std::string& name, const DataRow& row,
                                              std::string_view column) const {
    const auto cell = row.m_Cells.find(std::string(column));
    if (cell == row.m_Cells.end() || (!m_BadCells.empty() && m_BadCells.contains(Place(name, row, column))))
        return nullptr;
    return &cell->second;
}

std::string TableChecker::Place(const std::string& name, const DataRow& row, std::string_view column) const {
    return FileName(name) + " line " + std::to_string(row.m_Line) + ": cell " + Quote(column);
}

std::string TableChecker::FileName(const std::string& name) const {
    const auto file = m_Files.find(name);
    return file == m_Files.end() ? name : file->second;
}

void TableChecker::Report(const std::string& name, std::int32_t line, std::string message) {
    m_Problems.push_back({name, line, std::move(message)});
}
