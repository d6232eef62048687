#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Image;
} // namespace engine

// The payloads of the bus events. Each describes itself for the automation console's event log: a
// record as field=value pairs under the field names the log has always printed, a single value as is.

// Payload of "E_EnterScene": the build index of the scene that has just loaded.
struct SceneArgs {
    std::int32_t SceneIndex = 0;
};

// Payload of "E_SpawnSpeep": add AddCount sheep to pasture AreaId, placed after CurrentCount.
struct SpawnSheepArgs {
    std::int32_t AreaId = 0;
    std::int32_t CurrentCount = 0;
    std::int32_t AddCount = 0;
};

// Payload of "E_UpdateAreaLevel" and "E_UpdateAreaInfo" (the latter carries the reset level in AreaLevel).
struct UpdateAreaArgs {
    std::int32_t AreaId = 0;
    std::int32_t AreaLevel = 0;
    std::int32_t ResetLevel = 0;
};

// Payload of "E_UpdateMachineInfo": the warehouse's new level.
struct MachineLevelArgs {
    std::int32_t Level = 0;
};

// Payload of "E_CheckUprgade": the coin total that upgrade buttons compare their prices with.
struct CheckUpgradeArgs {
    double Coins = 0.0;
};

// Payload of "E_UpdateCoin": positive for income, negative for spending.
struct UpdateCoinArgs {
    double Coins = 0.0;
};

// Payload of "E_UpdateGameLevel": experience gained.
struct UpdateGameLevelArgs {
    double Exp = 0.0;
};

// Payload of "E_GoldFlyEffect": an amount of coins (or gems) that flies to its counter.
struct GoldFlyArgs {
    double Num = 0.0;
    engine::Vec2 StartPos;
    engine::Vec2 TargetPos;
    bool IsGenius = false;
};

// Payload of "E_FingerTips": type 1 places the guide finger under Parent; any other type only removes it.
struct FingerTipsArgs {
    std::int32_t Type = 0;
    engine::GameObject* Parent = nullptr;
};

// Payload of "E_UIOffLineAward": the coins earned while the game was away.
struct OffLineAwardArgs {
    double Coins = 0.0;
};

// Payload of "E_GeniusTips": whether an open talent is affordable.
struct GeniusTipsArgs {
    bool CanUpgrade = false;
};

// Payload of "E_TipsEffect": a floating tip, with an optional amount and its icon.
struct TipsEffectArgs {
    engine::Image* ResIcon = nullptr;
    std::optional<std::string> ResCount;
    std::string TipsInfo;
    bool IsGold = true;
};

void Describe(const SceneArgs& args, std::string& text);
void Describe(const SpawnSheepArgs& args, std::string& text);
void Describe(const UpdateAreaArgs& args, std::string& text);
void Describe(const MachineLevelArgs& args, std::string& text);
void Describe(const CheckUpgradeArgs& args, std::string& text);
void Describe(const UpdateCoinArgs& args, std::string& text);
void Describe(const UpdateGameLevelArgs& args, std::string& text);
void Describe(const GoldFlyArgs& args, std::string& text);
void Describe(const FingerTipsArgs& args, std::string& text);
void Describe(const OffLineAwardArgs& args, std::string& text);
void Describe(const GeniusTipsArgs& args, std::string& text);
void Describe(const TipsEffectArgs& args, std::string& text);
