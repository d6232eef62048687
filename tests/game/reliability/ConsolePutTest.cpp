// The console's "put" on the real game stores only what the start accepts: a value of the wrong type or
// outside its key's range is refused with the key, the value and the range, and the save keeps what it
// held, before the game has started as well as while it plays.
#include "tests/game/reliability/GameProcess.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using reliability::Outcome;
using reliability::RunGame;

struct PutCase {
    std::string m_Put;
    std::string m_Key;
    // The start of the refusal, or empty when the value is stored.
    std::string m_Refusal;
};

const std::vector<PutCase> Cases = {
    {"Coin double 12345", "Coin", ""},
    {"Coin double -1", "Coin", "key \"Coin\" = -1 is outside its range 0 to 1e+75"},
    {"Coin double 1e80", "Coin", "key \"Coin\" = 1e+80 is outside its range 0 to 1e+75"},
    {"Coin int 5", "Coin", "key \"Coin\" = 5 is an int, but the key is saved as a double"},
    {"GameLevel int 5", "GameLevel", ""},
    {"GameLevel int 0", "GameLevel", "key \"GameLevel\" = 0 is outside its range 1 to "},
    {"GameLevel int 100000", "GameLevel", "key \"GameLevel\" = 100000 is outside its range 1 to "},
    {"AreaLevel3 int 0", "AreaLevel3", "key \"AreaLevel3\" = 0 is outside its range 1 to "},
    {"GeniusLevel0 int 99", "GeniusLevel0", "key \"GeniusLevel0\" = 99 is outside its range 0 to "},
    {"SignIn int 6", "SignIn", ""},
    {"SignIn int 7", "SignIn", "key \"SignIn\" = 7 is outside its range 0 to 6"},
    {"DoubleVideoNum int -1000000", "DoubleVideoNum",
     "key \"DoubleVideoNum\" = -1000000 is outside its range 0 to "},
    {"ExitAppTime long 9223372036854775807", "ExitAppTime",
     "key \"ExitAppTime\" = 9223372036854775807 is outside its range -253402387199 to 253402387199"},
    {"FirstEnterGame bool false", "FirstEnterGame", ""},
    {"FirstEnterGame int 0", "FirstEnterGame",
     "key \"FirstEnterGame\" = 0 is an int, but the key is saved as a bool"},
    {"NotAGameKey int -5", "NotAGameKey", ""},
};

// Every case as a put and a get of its key, so that each answer shows what the save holds after it.
std::string Script(const std::string& before) {
    std::string script = before;
    for (const PutCase& c : Cases)
        script += "put " + c.m_Put + "\nget " + c.m_Key + "\n";
    return script + "quit\n";
}

class ConsolePutTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ConsolePutTest, AValueTheStartRefusesIsRefusedAndNotStored) {
    const std::filesystem::path folder = reliability::FreshFolder("flockstead-put");
    const Outcome outcome = RunGame(folder, folder / "save.db", 1700000000, Script(GetParam()));
    std::istringstream answers(outcome.m_Out);
    std::map<std::string, std::string> held;
    for (const PutCase& c : Cases) {
        std::string line;
        std::getline(answers, line);
        if (!c.m_Refusal.empty()) {
            EXPECT_EQ(line.rfind("error: " + c.m_Refusal, 0), 0u) << c.m_Put << " gave " << line;
            EXPECT_NE(line.find("; nothing was stored"), std::string::npos) << line;
            std::getline(answers, line);
        }
        const auto before = held.find(c.m_Key);
        if (!c.m_Refusal.empty() && before != held.end())
            EXPECT_EQ(line, before->second) << c.m_Put << ": the save keeps what it held";
        else if (!c.m_Refusal.empty())
            EXPECT_EQ(line, "missing") << c.m_Put << ": nothing is stored";
        else
            EXPECT_EQ(line.find("error"), std::string::npos) << c.m_Put << " gave " << line;
        if (c.m_Refusal.empty())
            held[c.m_Key] = line;
    }
    EXPECT_EQ(outcome.m_Status, 1) << "the refused puts fail the script";
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Times, ConsolePutTest, ::testing::Values("", "step 3\n"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param == '\0' ? "BeforeTheStart" : "WhilePlaying");
                         });

} // namespace
