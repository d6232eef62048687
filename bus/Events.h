#pragma once

#include "bus/Consts.h"
#include "bus/Event.h"
#include "bus/EventArgs.h"

// Every bus event of the game, each declared once with its payload (the bus finds a payload's type
// by the event's name); the names are the ones in Consts.
namespace Events {

inline constexpr Event<SceneArgs> EnterScene{Consts::E_EnterScene};
inline constexpr Event<SpawnSheepArgs> SpawnSheep{Consts::E_SpawnSheep};
inline constexpr Event<UpdateAreaArgs> UpdateAreaLevel{Consts::E_UpdateAreaLevel};
inline constexpr Event<UpdateAreaArgs> UpdateAreaInfo{Consts::E_UpdateAreaInfo};
inline constexpr Event<MachineLevelArgs> UpdateMachineInfo{Consts::E_UpdateMachineInfo};
inline constexpr Event<> UnlockArea{Consts::E_UnlockArea};
inline constexpr Event<> RollArea{Consts::E_RollArea};
inline constexpr Event<CheckUpgradeArgs> CheckUpgrade{Consts::E_CheckUpgrade};
inline constexpr Event<UpdateCoinArgs> UpdateCoin{Consts::E_UpdateCoin};
inline constexpr Event<UpdateGameLevelArgs> UpdateGameLevel{Consts::E_UpdateGameLevel};
inline constexpr Event<GoldFlyArgs> GoldFlyEffect{Consts::E_GoldFlyEffect};
inline constexpr Event<FingerTipsArgs> FingerTips{Consts::E_FingerTips};
inline constexpr Event<UpdateAreaArgs> GuideBack{Consts::E_GuideBack};
inline constexpr Event<OffLineAwardArgs> UIOffLineAward{Consts::E_UIOffLineAward};
inline constexpr Event<> UISignIn{Consts::E_UISignIn};
inline constexpr Event<> SignTipsClose{Consts::E_SignTipsClose};
inline constexpr Event<> UIGenius{Consts::E_UIGenius};
inline constexpr Event<> CheckGeniusUpgrade{Consts::E_CheckGeniusUpgrade};
inline constexpr Event<GeniusTipsArgs> GeniusTips{Consts::E_GeniusTips};
inline constexpr Event<> UpdateBuffInfo{Consts::E_UpdateBuffInfo};
inline constexpr Event<> GoodComment{Consts::E_GoodComment};
inline constexpr Event<TipsEffectArgs> TipsEffect{Consts::E_TipsEffect};
inline constexpr Event<> VideoTips{Consts::E_VideoTips};

// Finished reward videos.
inline constexpr Event<> VideoUnlockBack{Consts::S_VideoUnlockBack};
inline constexpr Event<> VideoResetBack{Consts::S_VideoResetBack};
inline constexpr Event<> VideoLineOffBack{Consts::S_VideoLineOffBack};
inline constexpr Event<> VideoSignBack{Consts::S_VideoSignBack};
inline constexpr Event<> VideoSpeedUpBack{Consts::S_VideoSpeedUpBack};
inline constexpr Event<> VideoDoubleBack{Consts::S_VideoDoubleBack};
inline constexpr Event<> VideoUpgradeBack{Consts::S_VideoUpgradeBack};

} // namespace Events
