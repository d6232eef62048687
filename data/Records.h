#pragma once

#include <cstdint>
#include <map>
#include <string>

// One level of one pasture.
struct AreaInfo {
    std::int32_t id = 0;
    std::int32_t capacity = 0;
    float speed = 0.0f;
    float woolTime = 0.0f;
    float eatTime = 0.0f;
    std::string yield;
    std::string price;
};

// One sheep kind; there is one per pasture.
struct SheepInfo {
    std::int32_t id = 0;
    std::string name;
    std::string US_Name;
    std::int32_t coins_top = 0;
    std::string text;
};

// One player level.
struct GameLevelInfo {
    std::int32_t id = 0;
    std::string exp;
    std::string award;
};

// One warehouse (machine) level.
struct MachineInfo {
    std::int32_t id = 0;
    float speed = 0.0f;
    std::string capacity;
    std::string price;
};

// One talent. `price` and `add` are lists joined by "_": price k is the step from level k to k + 1,
// add k the bonus in whole percent at level k + 1.
struct GeniusInfo {
    std::int32_t id = 0;
    std::string info;
    std::string info_US;
    std::int32_t isAdd = 0;
    std::string price;
    std::string add;
};

// One translatable text.
struct LanguageInfo {
    std::int32_t id = 0;
    std::string langKey;
    std::string name_CN;
    std::string name_US;
};

using AreaInfoMap = std::map<std::int32_t, AreaInfo>;
using SheepInfoMap = std::map<std::int32_t, SheepInfo>;
using GameLevelInfoMap = std::map<std::int32_t, GameLevelInfo>;
using MachineInfoMap = std::map<std::int32_t, MachineInfo>;
using GeniusInfoMap = std::map<std::int32_t, GeniusInfo>;
using LanguageInfoMap = std::map<std::string, LanguageInfo>;
