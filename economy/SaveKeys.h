#pragma once

// The names the saved values are stored under. Per-id keys are the name followed by the id in decimal
// ("AreaLevel12", "GeniusLevel0"). The names are kept exactly as saved games have them, misspellings
// and all ("GetSpeedUpTime", "GetDoubleTime", "FixedUndateTime").
namespace SaveKeys {

inline constexpr const char* GameLevel = "GameLevel";
inline constexpr const char* GameExp = "GameExp";
inline constexpr const char* AreaUnlockCount = "AreaUnlockCount";
inline constexpr const char* AreaVideoUnlockCount = "AreaVideoUnlockCount";
inline constexpr const char* AreaLevel = "AreaLevel";
inline constexpr const char* AreaResetLevel = "AreaResetLevel";
inline constexpr const char* AllResetNum = "AllResetNum";
inline constexpr const char* MachineLevel = "MachineLevel";
inline constexpr const char* WoolNum = "WoolNum";
inline constexpr const char* TruckWoolNum = "TruckWoolNum";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Gems = "Gems";
inline constexpr const char* SpeedUpTime = "GetSpeedUpTime"; // kept: saved games use it
inline constexpr const char* FreeSpeedUpNum = "FreeSpeedUpNum";
inline constexpr const char* SpeedUpShowTime = "SpeedUpShowTime";
inline constexpr const char* SpeedUpCloseTime = "SpeedUpCloseTime";
inline constexpr const char* DoubleTime = "GetDoubleTime"; // kept: saved games use it
inline constexpr const char* DoubleVideoNum = "DoubleVideoNum";
inline constexpr const char* SignIn = "SignIn";
inline constexpr const char* SignIsTime = "SignIsTime";
inline constexpr const char* GeniusLevel = "GeniusLevel";
inline constexpr const char* IsChinese = "IsChinese";
inline constexpr const char* FirstEnterGame = "FirstEnterGame";
inline constexpr const char* ExitAppTime = "ExitAppTime";
inline constexpr const char* UpdateTime = "FixedUndateTime"; // kept: saved games use it
inline constexpr const char* UnclaimedAwardLevel = "UnclaimedAwardLevel";
inline constexpr const char* UnclaimedOffLineAward = "UnclaimedOffLineAward";
inline constexpr const char* SwitchOfBgSound = "SwitchOfBgSound";
inline constexpr const char* SwitchOfEffectSound = "SwitchOfEffectSound";

} // namespace SaveKeys
