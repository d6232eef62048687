#pragma once

#include <array>
#include <cstdint>

// What the simulated player sees of the farm at one moment, read through the console.
struct FarmState {
    static constexpr std::int32_t Pastures = 15;
    static constexpr std::int32_t Talents = 10;

    double m_Time = 0.0;
    double m_Coins = 0.0;
    double m_Wool = 0.0;
    double m_Gems = 0.0;
    std::int32_t m_Level = 1;
    std::int32_t m_OpenPastures = 1;
    std::int32_t m_Warehouse = 1;
    std::int32_t m_AllResets = 0;
    std::array<std::int32_t, Pastures> m_AreaLevels{};
    std::array<std::int32_t, Pastures> m_Resets{};
    std::array<std::int32_t, Talents> m_TalentLevels{};
};
