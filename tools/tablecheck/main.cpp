/*
 * A command line front for TableChecker: it prints one line per problem found, then a closing
 * line, and gives the outcome as an exit code a script can test.
 */
#include "data/TableChecker.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage = "usage: flockstead-tables check [DIR]   (DIR defaults to assets/Data)\n";

} // namespace

// Checks a folder of balance tables; exit 0 when clean, 1 with the list of problems, 2 on bad usage.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The test for an empty list must come first, since the next one reads arguments[0]. A second
    // folder is refused, not ignored.
    if (arguments.empty() || arguments[0] != "check" || arguments.size() > 2) {
        std::cerr << Usage;
        return 2;
    }
    const std::string folder = arguments.size() == 2 ? arguments[1] : "assets/Data";
    const std::vector<TableProblem> problems = TableChecker(folder).Check();
    for (const TableProblem& problem : problems)
        std::cout << problem.m_Message << '\n';
    if (problems.empty()) {
        std::cout << folder << ": every table is clean\n";
        return 0;
    }
    std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << folder
              << '\n';
    return 1;
}
