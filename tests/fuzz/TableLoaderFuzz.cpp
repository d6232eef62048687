// Any text given to the table loader either loads as a table whose row keys run "1" to N, each row
// within the header's width and on a line of the text, or is refused with a DataError that names the
// table and a line of the text. Every cell of a loaded table is then read as a whole number, a float and
// a double: a cell that does not parse is refused with the place the reader gave.
#include "data/DataError.h"
#include "data/DataTools.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::string_view TableName = "Data/Area7Info";

void ExpectPlaced(const DataError& error, int lines) {
    const int line = LineAfter(error.what(), TableName);
    FuzzExpect(line >= 1 && line <= lines,
               std::string("refusal without a line of the text: ") + error.what());
}

void ExpectLoaded(const DataTable& table, int lines) {
    FuzzExpect(table.m_Name == TableName, "the table lost its name");
    std::size_t key = 0;
    for (const auto& [name, row] : table.m_Rows) {
        ++key;
        FuzzExpect(std::stoul(name) <= table.m_Rows.size(), "row key " + name + " beyond the row count");
        FuzzExpect(row.m_Line >= 2 && row.m_Line <= lines, "row " + name + " on a line outside the text");
        FuzzExpect(row.m_Cells.size() <= table.m_Columns.size(), "row " + name + " wider than the header");
    }
    FuzzExpect(key == table.m_Rows.size(), "row count");
}

// The place is the table, the line and the column; a column name may hold any byte, so the check stops
// at the line, which the message always carries in plain digits.
template <class Parse>
void ReadCell(const std::string& cell, const DataRow& row, const std::string& column, Parse parse) {
    const std::string line = std::string(TableName) + " line " + std::to_string(row.m_Line);
    try {
        parse(cell, line + ": cell \"" + column + "\"");
    } catch (const DataError& error) {
        FuzzExpect(std::string_view(error.what()).starts_with(line + ": cell \""),
                   std::string("cell refusal without its place: ") + error.what());
    }
}

void ReadEveryCell(const DataTable& table) {
    for (const auto& [key, row] : table.m_Rows) {
        for (const auto& [column, cell] : row.m_Cells) {
            ReadCell(cell, row, column, DataTools::ParseInt);
            ReadCell(cell, row, column, DataTools::ParseFloat);
            ReadCell(cell, row, column, DataTools::ParseDouble);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = LineCount(text);
    try {
        const DataTable table = DataTools::ParseTable(TableName, text);
        ExpectLoaded(table, lines);
        ReadEveryCell(table);
    } catch (const DataError& error) {
        ExpectPlaced(error, lines);
    }
    return 0;
}
