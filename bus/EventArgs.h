#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

#include <any>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Image;
}

// Payload of "E_EnterScene": the build index of the scene that has just loaded.
struct SceneArgs {
    std::int32_t SceneIndex = 0;
};

// Payload of Consts::E_SpawnSheep: add `addCount` sheep to pasture `id`, placed after `currCount`.
struct SpawnSheepArgs {
    std::int32_t id = 0;
    std::int32_t currCount = 0;
    std::int32_t addCount = 0;
};

// Payload of "E_UpdateAreaLevel" and "E_UpdateAreaInfo" (the latter carries the reset level in areaLevel).
struct UpdateAreaArgs {
    std::int32_t areaID = 0;
    std::int32_t areaLevel = 0;
    std::int32_t resetLevel = 0;
};

// Payload of "E_UpdateCoin": positive for income, negative for spending.
struct UpdateCoinArgs {
    double coinNum = 0.0;
};

// Payload of "E_UpdateGameLevel": experience gained.
struct UpdateGameLevelArgs {
    double count = 0.0;
};

// Payload of "E_GoldFlyEffect": an amount of coins (or gems) that flies to its counter.
struct GoldFlyArgs {
    double num = 0.0;
    engine::Vec2 startPos;
    engine::Vec2 targetPos;
    bool IsGenius = false;
};

// Payload of "E_FingerTips": type 1 places the guide finger under Parent; any other type only removes it.
struct FingerTipsArgs {
    std::int32_t type = 0;
    engine::GameObject* Parent = nullptr;
};

// Payload of "E_TipsEffect": a floating tip, with an optional amount and its icon.
struct TipsEffectArgs {
    engine::Image* img_resIcon = nullptr;
    std::optional<std::string> resCount;
    std::string tipsInfo;
    bool IsGold = true;
};

// Handed by the farm straight to a floating amount text.
struct GetWoolTipsArgs {
    double num = 0.0;
    engine::Sprite sprite;
    engine::Vec2 pos;
    std::string name;
    bool IsDoubleYield = false;
};

// The event log's text of a payload: a single value as is, a record as field=value pairs, nothing for
// an empty payload. A payload of an unknown type is shown by its type name.
std::string DescribePayload(const std::any& data);
