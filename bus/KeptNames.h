#pragma once

// Names that saved games, console paths, scripts and asset files already use, spelled as they first
// shipped. Each is written here once; code names them only through these constants.
namespace KeptNames {

// Scene objects.
inline constexpr char LevelUpNoticeName[] = "UprgadeSrue";         // kept: console paths name it
inline constexpr char LevelUpBadgeName[] = "img_uprgade";          // kept: console paths name it
inline constexpr char UnlockedSheepTextName[] = "txt_nulockSheep"; // kept: console paths name it
inline constexpr char DoubleYieldButtonName[] = "btn_doubleYiled"; // kept: console paths name it
inline constexpr char EffectGridName[] = "gird_Effect";            // kept: console paths name it
inline constexpr char SellUpgradePanelName[] = "Sell_Uprgade";     // kept: console paths name it
inline constexpr char UnlockSheepPanelName[] = "NulockSheep";      // kept: console paths name it
inline constexpr char PastureTitleName[] = "txt_titlt";            // kept: console paths name it
inline constexpr char CurrentNumName[] = "txt_cruuNum";            // kept: console paths name it
inline constexpr char CurrentSpeedName[] = "txt_cruuSpeed";        // kept: console paths name it
inline constexpr char CurrentPriceName[] = "txt_cruuPirce";        // kept: console paths name it
inline constexpr char NextPriceName[] = "txt_nextPirce";           // kept: console paths name it
inline constexpr char CurrentCapacityName[] = "txt_cruuCapacity";  // kept: console paths name it
inline constexpr char UpgradePriceName[] = "txt_upgradePirce";     // kept: console paths name it
inline constexpr char TalentUpgradePanelName[] = "uprgadePlane";   // kept: console paths name it
inline constexpr char TalentUpgradeButtonName[] = "btn_Uprgade";   // kept: console paths name it
inline constexpr char TalentUpgradeCaptionName[] = "txt_uprgade";  // kept: console paths name it
inline constexpr char TalentUpgradeInfoName[] = "txt_UprgadeInfo"; // kept: console paths name it

// Sprites: the asset files carry these names.
inline constexpr char LockedUpgradeButtonSprite[] = "Sprites/Genius/btn_lcok"; // kept: asset file name
inline constexpr char OpenUpgradeButtonSprite[] = "Sprites/Genius/btn_nulcok"; // kept: asset file name

// The animator parameter that makes an affordable upgrade pulse.
inline constexpr char CanUpgradeParameter[] = "IsCanUprgade"; // kept: the shipped parameter name

} // namespace KeptNames
