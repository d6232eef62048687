// The table checker on a folder of the shipped tables where one table is replaced by the input (its first
// byte picks which, in file-name order; from 128 on the table is removed instead). Whatever the text, the
// checker returns its list without crashing, and every problem names its place: it starts with the
// file of a known table, followed by ": " for the table as a whole or by " line N" for a line N that the
// file has.
#include "data/TableChecker.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Shipped {
    std::string m_Name;
    std::string m_Text;
};

fs::path s_Folder;
std::vector<Shipped> s_Tables;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    FuzzExpect(static_cast<bool>(out), "cannot write " + path.string());
}

void RemoveFolder() {
    std::error_code ignored;
    fs::remove_all(s_Folder, ignored);
}

void CopyShippedTables() {
    const fs::path shipped = fs::path(FLOCKSTEAD_SOURCE_ASSETS) / "Data";
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().extension() == ".csv")
            s_Tables.push_back({entry.path().stem().string(), ReadFile(entry.path())});
    std::sort(s_Tables.begin(), s_Tables.end(),
              [](const Shipped& a, const Shipped& b) { return a.m_Name < b.m_Name; });
    FuzzExpect(!s_Tables.empty(), "no shipped tables in " + shipped.string());
    s_Folder = fs::temp_directory_path() / ("flockstead-fuzz-" + std::to_string(getpid()));
    RemoveFolder();
    fs::create_directories(s_Folder);
    std::atexit(RemoveFolder);
    for (const Shipped& table : s_Tables)
        WriteFile(s_Folder / (table.m_Name + ".csv"), table.m_Text);
}

void ExpectPlaced(const TableProblem& problem, const std::map<std::string, int>& lines) {
    const auto table = lines.find(problem.m_Table);
    FuzzExpect(table != lines.end(), "problem of an unknown table: " + problem.m_Message);
    const std::string file = (s_Folder / (problem.m_Table + ".csv")).string();
    const std::string_view message = problem.m_Message;
    if (problem.m_Line == 0) {
        FuzzExpect(message.starts_with(file + ": "), "problem without its file: " + problem.m_Message);
        return;
    }
    FuzzExpect(problem.m_Line >= 1 && problem.m_Line <= table->second,
               "problem on a line the file does not have: " + problem.m_Message);
    FuzzExpect(LineAfter(message, file) == problem.m_Line, "problem without its line: " + problem.m_Message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    CopyShippedTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Shipped& replaced = s_Tables[data[0] % s_Tables.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const fs::path file = s_Folder / (replaced.m_Name + ".csv");
    std::map<std::string, int> lines;
    for (const Shipped& table : s_Tables)
        lines[table.m_Name] = LineCount(table.m_Text);
    if (data[0] >= 128) {
        fs::remove(file);
    } else {
        WriteFile(file, text);
        lines[replaced.m_Name] = LineCount(text);
    }
    for (const TableProblem& problem : TableChecker(s_Folder).Check())
        ExpectPlaced(problem, lines);
    WriteFile(file, replaced.m_Text);
    return 0;
}
