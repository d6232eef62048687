#pragma once

#include "data/Records.h"
#include "economy/SaveKeys.h"

#include <cstdint>
#include <string>

// The saved state, the economy formulas and the clock text. Every saved value has one getter, which
// returns its default while the key is missing (without storing it), and one setter, which writes at once.
// Per-id keys are the key name followed by the id in decimal ("AreaLevel12", "GeniusLevel0").
class Saver {
public:
    static constexpr const char* FixedUpdateTimeKey = SaveKeys::UpdateTime;

    static std::int32_t GetGameLevel();
    static void SetGameLevel(std::int32_t level);
    static double GetGameExp();
    static void SetGameExp(double count);
    static std::int32_t GetAreaUnlockCount();
    static void SetAreaUnlockCount(std::int32_t count);
    static std::int32_t GetAreaVideoUnlockCount();
    static void SetAreaVideoUnlockCount(std::int32_t count);
    static std::int32_t GetAreaLevel(std::int32_t id);
    static void SetAreaLevel(std::int32_t id, std::int32_t level);
    static std::int32_t GetAreaResetLevel(std::int32_t id);
    static void SetAreaResetLevel(std::int32_t id, std::int32_t level);
    static std::int32_t GetAllResetNum();
    static void SetAllResetNum(std::int32_t num);
    static std::int32_t GetMachineLevel();
    static void SetMachineLevel(std::int32_t level);
    static double GetWoolNum();
    static void SetWoolNum(double num);
    // The wool on the truck between its loading and its sale; it goes back to the warehouse when a game
    // ended in between starts again.
    static double GetTruckWoolNum();
    static void SetTruckWoolNum(double num);
    static double GetCoin();
    static void SetCoin(double num);
    static double GetGems();
    static void SetGems(double num);
    static std::int64_t GetSpeedUpTime();
    static void SetSpeedUpTime(std::int64_t time);
    static std::int32_t GetFreeSpeedUpNum();
    static void SetFreeSpeedUpNum(std::int32_t num);
    static std::int64_t GetSpeedUpShowTime();
    static void SetSpeedUpShowTime(std::int64_t time);
    static void SetSpeedUpCloseTime(std::int64_t time);
    // When the running double-income boost ends; long past while none has run.
    static std::int64_t GetDoubleTime();
    static void SetDoubleTime(std::int64_t time);
    static std::int32_t GetDoubleVideoNum();
    static void SetDoubleVideoNum(std::int32_t num);
    static std::int32_t GetSignIn();
    static void SetSignIn(std::int32_t days);
    static bool GetSignIsTime();
    static void SetSignIsTime(bool b);
    // id is the zero-based index of the talent row.
    static std::int32_t GetGeniusLevel(std::int32_t id);
    static void SetGeniusLevel(std::int32_t id, std::int32_t level);
    // Until the player chooses, true exactly when the device's language is Chinese.
    static bool GetIsChinese();
    static void SetIsChinese(bool b);
    static bool GetIsFirstEnterGame();
    // Stores that the first play is over; the flag never comes back.
    static void SetIsFirstEnterGame();
    // Until first stored, the current time.
    static std::int64_t GetExitAppTime();
    static void SetExitAppTime(std::int64_t num);
    // The next daily boundary, kept under FixedUpdateTimeKey.
    static std::int64_t GetUpdateTime();
    static void SetUpdateTime(std::int64_t time);
    // The level whose award waits on the open level-up notice (0: none), so that a game ended before the
    // claim shows the notice again at the next start.
    static std::int32_t GetUnclaimedAwardLevel();
    static void SetUnclaimedAwardLevel(std::int32_t level);
    // The coins that wait on the open offline award panel (0: none), so that a game ended before the
    // claim shows them again at the next start.
    static double GetUnclaimedOffLineAward();
    static void SetUnclaimedOffLineAward(double award);
    static bool GetSwitchOfBgSound();
    static void SetSwitchOfBgSound(bool b);
    static bool GetSwitchOfEffectSound();
    static void SetSwitchOfEffectSound(bool b);

    // The level table of pasture areaID (1 to 15); an empty table for any other ID.
    static const AreaInfoMap& GetAreaData(std::int32_t areaID);
    // Wool from one shorn sheep; each reset (up to three) doubles it.
    static double GetWoolYield(std::int32_t id, std::int32_t level, std::int32_t resetLevel);
    // The yield talent's bonus, as a fraction, that GetWoolYield reads.
    static float GetWoolYieldBonus();
    // Wool per second of a pasture: every sheep's cycle is its shearing and eating time plus 10 s.
    static double GetWoolSpeed(std::int32_t areaID, std::int32_t level, std::int32_t resetLevel);
    // Coins for `time` seconds away: a tenth of what the open pastures produce meanwhile.
    static double GetOffLineAward(std::int32_t time);
    static float GetResetYield();
    // The sale multiplier for resetNum resets over all pastures, rounded to two decimals.
    static float GetSellYieldBuff(std::int32_t resetNum);
    static double GetSellYield(double num, std::int32_t resetNum);
    // Coins to raise a pasture from level to level + 1.
    static double GetPrice(std::int32_t areaID, std::int32_t level);
    static double NeedExp(std::int32_t level);
    static double GetAward(std::int32_t level);
    static double GetTruckCapacity(std::int32_t level);
    static double GetMachinePrice(std::int32_t level);
    static double GetGeniusPrice(std::int64_t price);
    // Coins for tapping a sheep that shows a coin, at the pasture's saved level.
    static double GetCoinsInSheep(std::int32_t areaID);

    // The device clock as whole Unix seconds (halves to the even second).
    static std::int64_t GetNowTime();
    // "hh:mm:ss" of a count of seconds; 100 hours and more show all their hour digits, a negative count
    // shows "00:00:00".
    static std::string TimeCycle(std::int64_t time);
};
