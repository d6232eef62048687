// A save whose values lie outside what the game can play on: the real game names the file, the key, the
// value and its range, exits with status 1 and leaves the file exactly as it was. Values at the ends of
// their ranges are played on.
#include "engine/store/SaveStore.h"
#include "tests/game/reliability/GameProcess.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using reliability::Outcome;
using reliability::ReadBytes;
using reliability::RunGame;

namespace {

constexpr long long Now = 1700000000;
constexpr double Infinity = std::numeric_limits<double>::infinity();

struct Value {
    const char* m_Key;
    engine::StoredValue m_Value;
};

class DamagedValueTest : public ::testing::Test {
protected:
    void SetUp() override { m_Folder = reliability::FreshFolder("flockstead-damaged"); }
    void TearDown() override { fs::remove_all(m_Folder); }

    fs::path SavePath() const { return m_Folder / "flockstead.db"; }

    // A game in progress (a double income running), with `values` written over it.
    void WriteSave(const std::vector<Value>& values) const {
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        engine::SaveStore store(SavePath().string());
        store.Save("Coin", 98765.0);
        store.Save("GameLevel", std::int32_t{12});
        store.Save("AreaUnlockCount", std::int32_t{3});
        store.Save("DoubleVideoNum", std::int32_t{1});
        store.Save("GetDoubleTime", std::int64_t{Now + 200});
        for (const Value& value : values)
            std::visit([&](auto v) { store.Save(value.m_Key, v); }, value.m_Value);
    }

    fs::path m_Folder;
};

// The shipped tables have 100 player levels, 30 levels a pasture, 500 warehouse levels and 5 steps a
// talent.
TEST_F(DamagedValueTest, AValueOutsideItsRangeStopsTheStartUntouched) {
    struct Case {
        Value m_Damage;
        const char* m_Fragment;
    };
    const Case cases[] = {
        {{"DoubleVideoNum", std::int32_t{-1000000}},
         "\"DoubleVideoNum\" = -1000000 is outside its range 0 to 2147483647"},
        {{"WoolNum", NAN}, "\"WoolNum\" = nan is outside its range 0 to 1e+75"},
        {{"Coin", Infinity}, "\"Coin\" = inf is outside its range 0 to 1e+75"},
        {{"GameExp", 1e308}, "\"GameExp\" = 1e+308 is outside its range 0 to 1e+75"},
        {{"Gems", -1.0}, "\"Gems\" = -1 is outside its range 0 to 1e+75"},
        {{"UnclaimedOffLineAward", -Infinity}, "\"UnclaimedOffLineAward\" = -inf is outside its range"},
        {{"TruckWoolNum", 2e75}, "\"TruckWoolNum\" = 2e+75 is outside its range 0 to 1e+75"},
        {{"GameLevel", std::int32_t{0}}, "\"GameLevel\" = 0 is outside its range 1 to 100"},
        {{"GameLevel", std::int32_t{101}}, "\"GameLevel\" = 101 is outside its range 1 to 100"},
        {{"UnclaimedAwardLevel", std::int32_t{101}},
         "\"UnclaimedAwardLevel\" = 101 is outside its range 0 to 100"},
        {{"AreaLevel3", std::int32_t{31}}, "\"AreaLevel3\" = 31 is outside its range 1 to 30"},
        {{"AreaResetLevel2", std::int32_t{4}}, "\"AreaResetLevel2\" = 4 is outside its range 0 to 3"},
        {{"AllResetNum", std::int32_t{46}}, "\"AllResetNum\" = 46 is outside its range 0 to 45"},
        {{"MachineLevel", std::int32_t{501}}, "\"MachineLevel\" = 501 is outside its range 1 to 500"},
        {{"GeniusLevel4", std::int32_t{6}}, "\"GeniusLevel4\" = 6 is outside its range 0 to 5"},
        {{"AreaUnlockCount", std::int32_t{16}}, "\"AreaUnlockCount\" = 16 is outside its range 1 to 15"},
        {{"AreaVideoUnlockCount", std::int32_t{4}},
         "\"AreaVideoUnlockCount\" = 4 is outside its range 0 to 3"},
        {{"SignIn", std::int32_t{7}}, "\"SignIn\" = 7 is outside its range 0 to 6"},
        {{"GetSpeedUpTime", std::numeric_limits<std::int64_t>::max()},
         "\"GetSpeedUpTime\" = 9223372036854775807 is outside its range -253402387199 to 253402387199"},
        {{"FixedUndateTime", std::numeric_limits<std::int64_t>::min()},
         "\"FixedUndateTime\" = -9223372036854775808"},
        {{"ExitAppTime", std::int64_t{1} << 62},
         "\"ExitAppTime\" = 4611686018427387904 is outside its range -253402387199 to 253402387199"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Damage.m_Key);
        WriteSave({c.m_Damage});
        const std::string before = ReadBytes(SavePath());
        const Outcome outcome = RunGame(m_Folder, SavePath(), Now, "step 120\nget Coin\nquit\n");
        EXPECT_EQ(outcome.m_Status, 1) << outcome.m_Err;
        EXPECT_NE(outcome.m_Err.find("error: save file " + SavePath().string() + ": key "), std::string::npos)
            << outcome.m_Err;
        EXPECT_NE(outcome.m_Err.find(c.m_Fragment), std::string::npos) << outcome.m_Err;
        EXPECT_NE(outcome.m_Err.find("it was left untouched"), std::string::npos) << outcome.m_Err;
        EXPECT_EQ(outcome.m_Out.find("98765"), std::string::npos) << "the game went on: " << outcome.m_Out;
        EXPECT_TRUE(ReadBytes(SavePath()) == before) << "the save file was changed";
    }
}

// Every value at the top of its range at once (a boost running with the largest stacking count, amounts
// at the ceiling, every level at its table's top), then every value at the bottom: the game plays on
// them and every amount stays finite.
TEST_F(DamagedValueTest, ValuesAtTheEndsOfTheirRangesArePlayedOn) {
    const std::vector<Value> top = {
        {"GameLevel", std::int32_t{100}},
        {"GameExp", 1e75},
        {"AreaUnlockCount", std::int32_t{15}},
        {"AreaVideoUnlockCount", std::int32_t{3}},
        {"AllResetNum", std::int32_t{45}},
        {"MachineLevel", std::int32_t{500}},
        {"WoolNum", 1e75},
        {"TruckWoolNum", 1e75},
        {"Coin", 1e75},
        {"Gems", 1e75},
        {"DoubleVideoNum", std::int32_t{2147483647}},
        {"SignIn", std::int32_t{6}},
        {"UnclaimedAwardLevel", std::int32_t{100}},
        {"UnclaimedOffLineAward", 1e75},
        {"AreaLevel15", std::int32_t{30}},
        {"AreaResetLevel15", std::int32_t{3}},
        {"GeniusLevel9", std::int32_t{5}},
        {"FreeSpeedUpNum", std::int32_t{2147483647}},
    };
    const std::vector<Value> bottom = {
        {"GameLevel", std::int32_t{1}},
        {"GameExp", 0.0},
        {"AreaUnlockCount", std::int32_t{1}},
        {"MachineLevel", std::int32_t{1}},
        {"WoolNum", 0.0},
        {"Coin", 0.0},
        {"DoubleVideoNum", std::int32_t{0}},
        {"ExitAppTime", std::int64_t{-253402387199}},
        {"GetSpeedUpTime", std::int64_t{-253402387199}},
        {"FixedUndateTime", std::int64_t{-253402387199}},
    };
    for (const auto* values : {&top, &bottom}) {
        SCOPED_TRACE(values == &top ? "top" : "bottom");
        WriteSave(*values);
        const Outcome outcome = RunGame(m_Folder, SavePath(), Now,
                                        "step 120\nwait 30\nget Coin\nget WoolNum\nget GameExp\nquit\n");
        EXPECT_EQ(outcome.m_Status, 0) << outcome.m_Err;
        EXPECT_EQ(outcome.m_Err.find("runtime error"), std::string::npos) << outcome.m_Err;
        for (const char* bad : {"nan", "inf"})
            EXPECT_EQ(outcome.m_Out.find(bad), std::string::npos) << outcome.m_Out;
    }
}

} // namespace
