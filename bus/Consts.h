#pragma once

#include <cstdint>

// Display language of every text.
enum class Language : std::int32_t { Chinese = 0, English = 1 };

// What a sheep is doing on its round through the pasture.
enum class SheepState : std::int32_t {
    None = 0,
    Jump = 1,
    Wait = 2,
    Enter = 3,
    Exit = 4,
    Shearing = 5,
    Eat = 6
};

// Named values shared across the game: balance constants, animation names, bus event and view names.
struct Consts {
    static constexpr std::int64_t InitialTime = 1514736000;
    static constexpr float RangeClosedDistance = 0.1f;
    static constexpr double DefaultCoins = 100.0;
    static constexpr std::int32_t UnlockAreaLevel = 5;
    static constexpr std::int32_t UnlockDoubleLevel = 3;
    static constexpr std::int32_t UnlockSpeedUpLevel = 4;
    static constexpr std::int32_t UnlockGeniusLevel = 10;
    static constexpr double ResetGain = 0.02;
    static constexpr float SpeedUp = 3.0f;
    static constexpr std::int32_t MaxAreaCount = 15;
    static constexpr std::int32_t GeniusCount = 10;
    static constexpr std::int32_t MaxLockAreaCount = 9;
    // Build index of the farm scene.
    static constexpr std::int32_t FarmScene = 1;
    // The sign-in panel opens by itself only once this many pastures are open.
    static constexpr std::int32_t SignInAreaCount = 3;
    // A pasture is reset at most this many times (each doubles its wool).
    static constexpr std::int32_t MaxResetLevel = 3;
    // Pastures that can be opened early by a video, over the whole game.
    static constexpr std::int32_t MaxVideoUnlocks = 3;
    // The sign-in rewards run in a cycle of this many days.
    static constexpr std::int32_t SignInDays = 7;

    // Skeletal animations of the sheep.
    static constexpr const char* MoveFull = "fullsheep_run2";
    static constexpr const char* MoveShorn = "halfsheep_run";
    static constexpr const char* SetNewWool = "fullsheep_zhangmao";
    static constexpr const char* Jump = "jump";

    // Views, in the order the scene entry registers them.
    static constexpr const char* V_Canvas = "V_Canvas";
    static constexpr const char* V_UIPopup = "V_UIPopup";
    static constexpr const char* V_UITop = "V_UITop";
    static constexpr const char* V_Spawner = "V_Spanwner"; // kept: the console prints it
    static constexpr const char* V_UISignIn = "V_UISignIn";
    static constexpr const char* V_UIGenius = "V_UIGenius";
    static constexpr const char* V_UIGuide = "V_UIGuide";

    // Bus events.
    static constexpr const char* E_EnterScene = "E_EnterScene";
    static constexpr const char* E_SpawnSheep = "E_SpawnSpeep"; // kept: the console prints it
    static constexpr const char* E_UpdateAreaLevel = "E_UpdateAreaLevel";
    static constexpr const char* E_UpdateAreaInfo = "E_UpdateAreaInfo";
    static constexpr const char* E_UpdateMachineInfo = "E_UpdateMachineInfo";
    static constexpr const char* E_UnlockArea = "E_UnlockArea";
    static constexpr const char* E_RollArea = "E_RollArea";
    static constexpr const char* E_CheckUpgrade = "E_CheckUprgade"; // kept: the console prints it
    static constexpr const char* E_UpdateCoin = "E_UpdateCoin";
    static constexpr const char* E_UpdateGameLevel = "E_UpdateGameLevel";
    static constexpr const char* E_GoldFlyEffect = "E_GoldFlyEffect";
    static constexpr const char* E_FingerTips = "E_FingerTips";
    // The first-play guide goes back to the upgrade button of the pasture (32-bit int) whose panel was
    // closed without a purchase.
    static constexpr const char* E_GuideBack = "E_GuideBack";
    static constexpr const char* E_UIOffLineAward = "E_UIOffLineAward";
    static constexpr const char* E_UISignIn = "E_UISignIn";
    static constexpr const char* E_SignTipsClose = "E_SignTipsClose";
    static constexpr const char* E_UIGenius = "E_UIGenius";
    static constexpr const char* E_CheckGeniusUpgrade = "E_CheckGeniusUprgade"; // kept: the console prints it
    static constexpr const char* E_GeniusTips = "E_GeniusTips";
    static constexpr const char* E_UpdateBuffInfo = "E_UpdateBuffInfo";
    static constexpr const char* E_GoodComment = "E_GoodComment";
    static constexpr const char* E_TipsEffect = "E_TipsEffect";
    static constexpr const char* E_VideoTips = "E_VideoTips";

    // Finished reward videos.
    static constexpr const char* S_VideoUnlockBack = "S_VideoUnlockBack";
    static constexpr const char* S_VideoResetBack = "S_VideoResetBack";
    static constexpr const char* S_VideoLineOffBack = "S_VideoLineOffBack";
    static constexpr const char* S_VideoSignBack = "S_VideoSignBack";
    static constexpr const char* S_VideoSpeedUpBack = "S_VideoSpeedUpBack";
    static constexpr const char* S_VideoDoubleBack = "S_VideoDoubleBack";
    static constexpr const char* S_VideoUpgradeBack = "S_VideoUpgradeBack";

    // Messages sent up the scene hierarchy to the popup manager.
    static constexpr const char* UpgradeArea = "UpgradeArea";
    static constexpr const char* UpgradeMachine = "UpgradeMachine";
};
