/*
 * Checks what the game saves and what it computes from the save, the tables and the talents.
 * SavedValues lists keys with their getter, default, setter and written value, and the store tests
 * walk that list on an empty store and again after writing. The formula tests run on a small
 * made-up pasture table; SetTalent changes the game state and Saver::SetAreaLevel the save, and
 * the next formula call sees both. Many expected numbers depend on where single precision is used
 * and where a result is rounded, so the order of operations in the formulas matters as much as the
 * factors.
 */
#include "economy/Saver.h"

#include "TableFixture.h"
#include "bus/Consts.h"
#include "data/DataError.h"
#include "economy/NumberText.h"
#include "economy/WoolYield.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::StoredValue;

struct SavedValue {
    // The key exactly as it stands in the store, with the ID appended for values kept per ID. Some
    // spellings differ from the method names, such as "FixedUndateTime"; a changed key would no
    // longer find what earlier saves hold.
    const char* m_Key;
    std::function<StoredValue()> m_Get; // empty for the two values that are only ever written
    StoredValue m_Default;
    std::function<void()> m_Set;
    StoredValue m_Written;
};

std::vector<SavedValue> SavedValues() {
    using I = std::int32_t;
    using L = std::int64_t;
    // Default of the timers, read as long as nothing has been saved under their keys.
    const L past = Consts::InitialTime;
    return {
        {"GameLevel", [] { return Saver::GetGameLevel(); }, I{1}, [] { Saver::SetGameLevel(7); }, I{7}},
        {"GameExp", [] { return Saver::GetGameExp(); }, 0.0, [] { Saver::SetGameExp(12.5); }, 12.5},
        {"AreaUnlockCount", [] { return Saver::GetAreaUnlockCount(); }, I{1},
         [] { Saver::SetAreaUnlockCount(3); }, I{3}},
        {"AreaVideoUnlockCount", [] { return Saver::GetAreaVideoUnlockCount(); }, I{0},
         [] { Saver::SetAreaVideoUnlockCount(2); }, I{2}},
        {"AreaLevel12", [] { return Saver::GetAreaLevel(12); }, I{1}, [] { Saver::SetAreaLevel(12, 9); },
         I{9}},
        {"AreaResetLevel4", [] { return Saver::GetAreaResetLevel(4); }, I{0},
         [] { Saver::SetAreaResetLevel(4, 2); }, I{2}},
        {"AllResetNum", [] { return Saver::GetAllResetNum(); }, I{0}, [] { Saver::SetAllResetNum(5); }, I{5}},
        {"MachineLevel", [] { return Saver::GetMachineLevel(); }, I{1}, [] { Saver::SetMachineLevel(4); },
         I{4}},
        {"WoolNum", [] { return Saver::GetWoolNum(); }, 0.0, [] { Saver::SetWoolNum(0.1 + 0.2); }, 0.1 + 0.2},
        {"TruckWoolNum", [] { return Saver::GetTruckWoolNum(); }, 0.0, [] { Saver::SetTruckWoolNum(64.5); },
         64.5},
        {"Coin", [] { return Saver::GetCoin(); }, 100.0, [] { Saver::SetCoin(1.5e300); }, 1.5e300},
        {"Gems", [] { return Saver::GetGems(); }, 0.0, [] { Saver::SetGems(33.0); }, 33.0},
        {"GetSpeedUpTime", [] { return Saver::GetSpeedUpTime(); }, past,
         [] { Saver::SetSpeedUpTime(L{1} << 40); }, L{1} << 40},
        {"FreeSpeedUpNum", [] { return Saver::GetFreeSpeedUpNum(); }, I{0},
         [] { Saver::SetFreeSpeedUpNum(1); }, I{1}},
        {"SpeedUpShowTime", [] { return Saver::GetSpeedUpShowTime(); }, past,
         [] { Saver::SetSpeedUpShowTime(1700000100); }, L{1700000100}},
        {"SpeedUpCloseTime", {}, past, [] { Saver::SetSpeedUpCloseTime(1700000200); }, L{1700000200}},
        {"GetDoubleTime", [] { return Saver::GetDoubleTime(); }, past,
         [] { Saver::SetDoubleTime(1700000300); }, L{1700000300}},
        {"UnclaimedAwardLevel", [] { return Saver::GetUnclaimedAwardLevel(); }, I{0},
         [] { Saver::SetUnclaimedAwardLevel(5); }, I{5}},
        {"DoubleVideoNum", [] { return Saver::GetDoubleVideoNum(); }, I{0},
         [] { Saver::SetDoubleVideoNum(2); }, I{2}},
        {"SignIn", [] { return Saver::GetSignIn(); }, I{0}, [] { Saver::SetSignIn(6); }, I{6}},
        {"SignIsTime", [] { return Saver::GetSignIsTime(); }, false, [] { Saver::SetSignIsTime(true); },
         true},
        {"GeniusLevel0", [] { return Saver::GetGeniusLevel(0); }, I{0}, [] { Saver::SetGeniusLevel(0, 5); },
         I{5}},
        {"FirstEnterGame", [] { return Saver::GetIsFirstEnterGame(); }, true,
         [] { Saver::SetIsFirstEnterGame(); }, false},
        {"ExitAppTime", [] { return Saver::GetExitAppTime(); }, L{1700000000},
         [] { Saver::SetExitAppTime(-1); }, L{-1}},
        {"FixedUndateTime", [] { return Saver::GetUpdateTime(); }, past,
         [] { Saver::SetUpdateTime(1700086400); }, L{1700086400}},
        {"SwitchOfBgSound", [] { return Saver::GetSwitchOfBgSound(); }, true,
         [] { Saver::SetSwitchOfBgSound(false); }, false},
        {"SwitchOfEffectSound", [] { return Saver::GetSwitchOfEffectSound(); }, true,
         [] { Saver::SetSwitchOfEffectSound(false); }, false},
        {"IsChinese", [] { return Saver::GetIsChinese(); }, false, [] { Saver::SetIsChinese(true); }, true},
    };
}

using SaverStoreTest = EconomyFixture;

TEST_F(SaverStoreTest, EmptyStoreReadsDefaultsAndStaysEmpty) {
    for (const SavedValue& value : SavedValues()) {
        if (value.m_Get) {
            EXPECT_EQ(value.m_Get(), value.m_Default) << value.m_Key;
        }
    }
    // A second pass after all getters have run, so a getter that stored its default, even under
    // another value's key, is noticed.
    for (const SavedValue& value : SavedValues())
        EXPECT_FALSE(Store().HasKey(value.m_Key)) << value.m_Key;
}

TEST_F(SaverStoreTest, EverySetterWritesItsKeyAndTypeAtOnce) {
    // All setters run before anything is read back; two values sharing a key would overwrite each
    // other and fail below.
    for (const SavedValue& value : SavedValues())
        value.m_Set();
    // Reading goes through a newly opened store, so the values must have reached the file and not
    // just memory.
    ReopenStore();
    for (const SavedValue& value : SavedValues()) {
        EXPECT_EQ(Store().Get(value.m_Key), std::optional<StoredValue>(value.m_Written)) << value.m_Key;
        if (value.m_Get) {
            EXPECT_EQ(value.m_Get(), value.m_Written) << value.m_Key;
        }
    }
}

TEST_F(SaverStoreTest, PerIDKeysDoNotShareValues) {
    Saver::SetAreaLevel(1, 3);
    Saver::SetAreaLevel(12, 8);
    Saver::SetGeniusLevel(1, 2);
    EXPECT_EQ(Saver::GetAreaLevel(1), 3);
    EXPECT_EQ(Saver::GetAreaLevel(12), 8);
    // Pasture 2 was not written and must still give the default level 1, although the neighbouring
    // keys "AreaLevel1" and "AreaLevel12" exist.
    EXPECT_EQ(Saver::GetAreaLevel(2), 1);
    EXPECT_EQ(Saver::GetGeniusLevel(0), 0);
    EXPECT_TRUE(Store().HasKey("GeniusLevel1"));
}

// A getter reads its key once: a value of another type under it is refused as the store refuses it, and
// a value kept for the frame's commit is read back before it is written.
TEST_F(SaverStoreTest, GettersRefuseAnotherTypeAndReadTheValueKeptForTheCommit) {
    // An integer under a key read as a double, and below it a double under a key read as an
    // integer: neither is converted, both getters throw.
    Store().Save("Coin", std::int32_t{5});
    Store().Save("AreaLevel3", 2.5);
    EXPECT_THROW(Saver::GetCoin(), engine::StoreError);
    EXPECT_THROW(Saver::GetAreaLevel(3), engine::StoreError);
    engine::SaveStore::Transaction frame(Store());
    Saver::SetWoolNum(42.0);
    EXPECT_EQ(Saver::GetWoolNum(), 42.0);
}

TEST_F(SaverStoreTest, LanguageFollowsTheDeviceUntilChosen) {
    engine::Platform::Get().SetSystemLanguage("Chinese");
    EXPECT_TRUE(Saver::GetIsChinese());
    Saver::SetIsChinese(false);
    EXPECT_FALSE(Saver::GetIsChinese());
    // Written past the setter on purpose: the getter has to follow the store, not a copy
    // remembered by SetIsChinese. The stored choice then wins over the English device.
    Store().Save("IsChinese", true);
    engine::Platform::Get().SetSystemLanguage("English");
    EXPECT_TRUE(Saver::GetIsChinese());
}

TEST_F(SaverStoreTest, ExitTimeDefaultsToTheCurrentClock) {
    engine::Platform::Get().FixClock(1800000000.0);
    EXPECT_EQ(Saver::GetExitAppTime(), 1800000000);
    // The clock's time is only handed back, not saved, so the default keeps moving with the clock
    // until an exit is recorded.
    EXPECT_FALSE(Store().HasKey("ExitAppTime"));
}

struct ClockCase {
    double m_Clock;
    std::int64_t m_Expected;
};

// Takes the parameter through WithParamInterface because EconomyFixture already brings in
// testing::Test; TestWithParam would add that base a second time.
class SaverNowTimeTest : public EconomyFixture, public testing::WithParamInterface<ClockCase> {};

TEST_P(SaverNowTimeTest, RoundsHalvesToTheEvenSecond) {
    engine::Platform::Get().FixClock(GetParam().m_Clock);
    EXPECT_EQ(Saver::GetNowTime(), GetParam().m_Expected);
}

// 100.5 and 101.5 are exact in binary, so they are true halves: one goes down to 100, the other up
// to 102. Rounding halves up would give 101 for the first.
INSTANTIATE_TEST_SUITE_P(Clock, SaverNowTimeTest,
                         testing::Values(ClockCase{100.5, 100}, ClockCase{101.5, 102}, ClockCase{100.49, 100},
                                         ClockCase{1700000000.75, 1700000001}, ClockCase{0.0, 0}));

struct CycleCase {
    std::int64_t m_Seconds;
    const char* m_Text;
};

class SaverTimeCycleTest : public testing::TestWithParam<CycleCase> {};

TEST_P(SaverTimeCycleTest, WritesHoursMinutesAndSeconds) {
    EXPECT_EQ(Saver::TimeCycle(GetParam().m_Seconds), GetParam().m_Text);
}

// Hours are not wrapped into days and two digits are only their minimum width: 359999 seconds are
// 99:59:59, and one second more gives 100:00:00. A countdown already past shows zeros.
INSTANTIATE_TEST_SUITE_P(Countdowns, SaverTimeCycleTest,
                         testing::Values(CycleCase{0, "00:00:00"}, CycleCase{59, "00:00:59"},
                                         CycleCase{3600, "01:00:00"}, CycleCase{86399, "23:59:59"},
                                         CycleCase{300, "00:05:00"}, CycleCase{359999, "99:59:59"},
                                         CycleCase{360000, "100:00:00"}, CycleCase{-5, "00:00:00"}));

// Pasture 1 on made-up rows: level 1 yields 12 from 5 sheep on an 8 + 6 + 10 s cycle and costs 1500.
class SaverFormulaTest : public EconomyFixture {
protected:
    // The base fixture is set up first, and the rows are written before LoadTables reads them.
    // Level 2 has a very short cycle of 0.1 + 0.2 + 10 seconds; level 3 has amounts large enough
    // to make rounding at fifteen digits and single precision visible. Sheep 1 gets the divisor 30
    // that the tapped sheep test relies on.
    void SetUp() override {
        EconomyFixture::SetUp();
        WriteTable("Area1Info", "id,剪毛机容量,速度,剪毛时间,吃草时间,羊毛产量,升级价格\n"
                                "1,5,150,8,6,12,1500\n"
                                "2,6,150,0.1,0.2,5,1600\n"
                                "3,7,150,8,6,123456789012345678,1000000000000\n");
        ReplaceLine("SheepInfo", 2, "1,棉花羊,Cotton Sheep,30,羊1");
        LoadTables();
    }

    // Sets one bonus by its position in the talent list, as a fraction: 0.1f stands for ten
    // percent. The formulas pick their talents by these positions.
    void SetTalent(std::size_t index, float fraction) { m_Game.State().Talents.Bonuses[index] = fraction; }
};

TEST_F(SaverFormulaTest, WoolYieldDoublesWithEachReset) {
    EXPECT_EQ(Saver::GetWoolYield(1, 1, 0), 12.0);
    EXPECT_EQ(Saver::GetWoolYield(1, 1, 1), 24.0);
    EXPECT_EQ(Saver::GetWoolYield(1, 1, 2), 48.0);
    EXPECT_EQ(Saver::GetWoolYield(1, 1, 3), 96.0);
    // Doubling covers up to three resets; a count of 4 falls back to the plain yield instead of
    // reaching 192.
    EXPECT_EQ(Saver::GetWoolYield(1, 1, 4), 12.0);
    SetTalent(9, 0.10f);
    // 12 x 1.1 = 13.2, rounded to whole.
    EXPECT_EQ(Saver::GetWoolYield(1, 1, 0), 13.0);
    // 1 + 0.3 is formed in single precision (1.29999995), so 5 x 1.3 stays below the half.
    SetTalent(9, 0.3f);
    EXPECT_EQ(Saver::GetWoolYield(1, 2, 0), 6.0);
}

// A kept yield is the formula's at every step: each change of what it is made of is seen.
TEST_F(SaverFormulaTest, KeptWoolYieldFollowsLevelResetsAndTalent) {
    struct Step {
        const char* m_What;
        std::int32_t m_Id;
        std::int32_t m_Level;
        std::int32_t m_Reset;
        float m_Talent;
    };
    // Up to "talent raised" a step changes at most one input, so a kept yield that overlooks that
    // input would return the previous value. The last two steps change several at once, and the
    // final one returns to the inputs of the first.
    const Step steps[] = {
        {"first ask", 1, 1, 0, 0.0f},       {"same again", 1, 1, 0, 0.0f},
        {"next level", 1, 2, 0, 0.0f},      {"a reset", 1, 2, 1, 0.0f},
        {"back to level 1", 1, 1, 1, 0.0f}, {"talent bought", 1, 1, 1, 0.1f},
        {"talent raised", 1, 1, 1, 0.3f},   {"top level", 1, 3, 3, 0.3f},
        {"all undone", 1, 1, 0, 0.0f},
    };
    // One object serves all steps; a new one for each step would have nothing kept to go stale.
    WoolYield kept;
    for (const Step& step : steps) {
        SetTalent(9, step.m_Talent);
        EXPECT_EQ(kept.Of(step.m_Id, step.m_Level, step.m_Reset),
                  Saver::GetWoolYield(step.m_Id, step.m_Level, step.m_Reset))
            << step.m_What;
    }
}

TEST_F(SaverFormulaTest, KeptWoolYieldOfAMissingLevelIsAnError) {
    WoolYield kept;
    EXPECT_EQ(kept.Of(1, 1, 0), 12.0);
    EXPECT_THROW(kept.Of(1, 4, 0), DataError);
    // The failed ask for level 4 must leave nothing half updated: the same object still answers
    // for level 1.
    EXPECT_EQ(kept.Of(1, 1, 0), 12.0);
}

TEST_F(SaverFormulaTest, LargeResultsKeepFifteenDigits) {
    EXPECT_EQ(Saver::GetWoolYield(1, 3, 0), 123456789012346000.0);
}

TEST_F(SaverFormulaTest, WoolSpeedAndOfflineAward) {
    EXPECT_EQ(Saver::GetWoolSpeed(1, 1, 0), 3.0); // 60 / 24 = 2.5 goes up
    // The rounded speed is used: 3 x 3600 / 10 = 1080, where the unrounded 2.5 would give 900.
    // Only pasture 1 counts, as the save has no others unlocked.
    EXPECT_EQ(Saver::GetOffLineAward(3600), 1080.0);
    EXPECT_EQ(Saver::GetOffLineAward(0), 0.0);
    SetTalent(8, 0.5f);
    EXPECT_EQ(Saver::GetOffLineAward(3600), 1620.0);
    // The levels come from the save: level 2 gives 5 x 6 / 10.3 per second.
    Saver::SetAreaLevel(1, 2);
    EXPECT_EQ(Saver::GetOffLineAward(10), 5.0); // 3 x 10 / 10 = 3, raised by half: 4.5 goes up
}

TEST_F(SaverFormulaTest, OfflineAwardFailsForAPastureWithoutTable) {
    // Sixteen unlocked pastures take the award to a pasture that has no level table. The error
    // comes through instead of that pasture being left out of the sum.
    Saver::SetAreaUnlockCount(16);
    EXPECT_THROW(Saver::GetOffLineAward(60), DataError);
}

TEST_F(SaverFormulaTest, SaleMultiplierIsSinglePrecisionRoundedToTwoDecimals) {
    EXPECT_EQ(Saver::GetSellYieldBuff(0), 1.0f);
    EXPECT_EQ(Saver::GetSellYieldBuff(2), 1.04f);
    // 500 x 1.03999996 is about 519.99998, which the rounding to whole brings to 520.
    EXPECT_EQ(Saver::GetSellYield(500, 2), 520.0);
    // 1.04 as a float is 1.03999996, which shows on large sales.
    EXPECT_EQ(Saver::GetSellYield(1e9, 2), 1039999962.0);
    SetTalent(4, 0.1f);
    // Talent 6 is added to the 0.02 gained per reset, giving 0.03, while talent 4 multiplies the
    // finished sum. GetResetYield below returns talent 6 alone.
    SetTalent(6, 0.01f);
    EXPECT_EQ(Saver::GetSellYieldBuff(3), 1.20f); // (0.03 x 3 + 1) x 1.1 = 1.199
    EXPECT_EQ(Saver::GetResetYield(), 0.01f);
}

TEST_F(SaverFormulaTest, PricesAndAwardsApplyTheirTalents) {
    SetTalent(0, 0.05f);
    EXPECT_EQ(Saver::GetPrice(1, 1), 1425.0); // 1424.999999 rounds up
    // The widened 0.05f (0.0500000007) shows on a large price.
    EXPECT_EQ(Saver::GetPrice(1, 3), 949999999255.0);
    SetTalent(7, 0.1f);
    EXPECT_EQ(Saver::GetGeniusPrice(200), 180.0);
    SetTalent(7, 0.0f);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. With the talent at zero,
    // the lost 1 shows that the price passes through single precision.
    EXPECT_EQ(Saver::GetGeniusPrice(16777217), 16777216.0);

    // Taken before the talents are set, so the expectations follow whatever the tables hold for
    // these rows.
    const double exp = Saver::NeedExp(1);
    const double award = Saver::GetAward(1);
    const double load = Saver::GetTruckCapacity(1);
    const double machine = Saver::GetMachinePrice(1);
    // 0.5 is exact in binary, so halving and raising by half add no rounding error of their own.
    // All four talents are set together; a formula that also applied a neighbour's talent would
    // miss its expected value.
    for (std::size_t k : {1u, 2u, 3u, 5u})
        SetTalent(k, 0.5f);
    EXPECT_EQ(Saver::NeedExp(1), NumberText::RoundWhole(exp / 2));
    EXPECT_EQ(Saver::GetAward(1), NumberText::RoundWhole(award * 1.5));
    EXPECT_EQ(Saver::GetTruckCapacity(1), NumberText::RoundWhole(load * 1.5));
    EXPECT_EQ(Saver::GetMachinePrice(1), NumberText::RoundWhole(machine / 2));
}

TEST_F(SaverFormulaTest, TappedSheepFollowsTheSavedLevel) {
    // The upgrade price of the saved level is divided by the sheep's 30: 1500 / 30 = 50 at the
    // default level 1.
    EXPECT_EQ(Saver::GetCoinsInSheep(1), 50.0);
    Saver::SetAreaLevel(1, 2);
    EXPECT_EQ(Saver::GetCoinsInSheep(1), 53.0); // 1600 / 30
}

TEST_F(SaverFormulaTest, MissingRowsAndTalentsAreErrors) {
    EXPECT_THROW(Saver::GetPrice(1, 4), DataError);
    try {
        Saver::GetWoolYield(1, 4, 0);
        ADD_FAILURE() << "a missing level gave a yield";
    } catch (const DataError& error) {
        // Searches for a part of the message, enough to prove that it names the table and the row.
        EXPECT_NE(std::string(error.what()).find("Data/Area1Info: no row 4"), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(Saver::NeedExp(100000), DataError);
    EXPECT_THROW(Saver::GetMachinePrice(0), DataError);
    // With five bonuses left, the yield's talent at index 9 does not exist. The row itself is
    // valid, so the error must come from the talent list.
    m_Game.State().Talents.Bonuses.resize(5);
    EXPECT_THROW(Saver::GetWoolYield(1, 1, 0), DataError);
}

} // namespace
