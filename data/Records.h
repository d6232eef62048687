#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The balance tables as typed records. Every number is read once, when the tables load; the formulas and
// screens read these fields and never the cell text.

// One level of one pasture (the pasture list itself fills in only the id).
struct AreaInfo {
    std::int32_t Id = 0;
    std::int32_t Capacity = 0;
    float Speed = 0.0f;
    float WoolTime = 0.0f;
    float EatTime = 0.0f;
    double Yield = 0.0;
    double Price = 0.0;
};

// One sheep kind; there is one per pasture.
struct SheepInfo {
    std::int32_t Id = 0;
    std::string Name;
    std::string UsName;
    // The coins a tapped sheep gives are the pasture's price divided by this; above 0.
    std::int32_t CoinsTop = 0;
    std::string Text;
};

// One player level.
struct GameLevelInfo {
    std::int32_t Id = 0;
    double Exp = 0.0;
    double Award = 0.0;
};

// One warehouse (machine) level.
struct MachineInfo {
    std::int32_t Id = 0;
    float Speed = 0.0f;
    double Capacity = 0.0;
    double Price = 0.0;
};

// One talent. Prices k is the step in gems from level k to k + 1; Bonuses k the bonus in whole percent
// at level k + 1. The table joins each list with "_".
struct GeniusInfo {
    std::int32_t Id = 0;
    std::string Info;
    std::string InfoUs;
    // 0: the bonus lowers its amount, 1: it raises it.
    std::int32_t IsAdd = 0;
    std::vector<std::int64_t> Prices;
    std::vector<float> Bonuses;
};

// One translatable text.
struct LanguageInfo {
    std::int32_t Id = 0;
    std::string LangKey;
    std::string NameCn;
    std::string NameUs;
};

using AreaInfoMap = std::map<std::int32_t, AreaInfo>;
using SheepInfoMap = std::map<std::int32_t, SheepInfo>;
using GameLevelInfoMap = std::map<std::int32_t, GameLevelInfo>;
using MachineInfoMap = std::map<std::int32_t, MachineInfo>;
using GeniusInfoMap = std::map<std::int32_t, GeniusInfo>;
using LanguageInfoMap = std::map<std::string, LanguageInfo>;
