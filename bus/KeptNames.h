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

// Payload fields as the automation console's event log names them ("E_UpdateCoin coinNum=25").
inline constexpr char SceneIndexField[] = "SceneIndex";  // kept: scripts and tests read the event log
inline constexpr char SpawnAreaField[] = "id";           // kept: scripts and tests read the event log
inline constexpr char SpawnedCountField[] = "currCount"; // kept: scripts and tests read the event log
inline constexpr char AddedCountField[] = "addCount";    // kept: scripts and tests read the event log
inline constexpr char AreaIdField[] = "areaID";          // kept: scripts and tests read the event log
inline constexpr char AreaLevelField[] = "areaLevel";    // kept: scripts and tests read the event log
inline constexpr char ResetLevelField[] = "resetLevel";  // kept: scripts and tests read the event log
inline constexpr char CoinsField[] = "coinNum";          // kept: scripts and tests read the event log
inline constexpr char ExpField[] = "count";              // kept: scripts and tests read the event log
inline constexpr char FlyNumField[] = "num";             // kept: scripts and tests read the event log
inline constexpr char StartPosField[] = "startPos";      // kept: scripts and tests read the event log
inline constexpr char TargetPosField[] = "targetPos";    // kept: scripts and tests read the event log
inline constexpr char IsGeniusField[] = "IsGenius";      // kept: scripts and tests read the event log
inline constexpr char FingerTypeField[] = "type";        // kept: scripts and tests read the event log
inline constexpr char ParentField[] = "Parent";          // kept: scripts and tests read the event log
inline constexpr char ResIconField[] = "img_resIcon";    // kept: scripts and tests read the event log
inline constexpr char ResCountField[] = "resCount";      // kept: scripts and tests read the event log
inline constexpr char TipsInfoField[] = "tipsInfo";      // kept: scripts and tests read the event log
inline constexpr char IsGoldField[] = "IsGold";          // kept: scripts and tests read the event log

} // namespace KeptNames
