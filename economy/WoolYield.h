#pragma once

#include "data/Records.h"

#include <cstdint>

// The wool one shorn sheep of a pasture gives (Saver::GetWoolYield), kept until what it is made of
// changes: the pasture's table, its level, its resets or the yield talent's bonus. A full farm asks it
// for every fleece, and those change only when the player buys something.
class WoolYield {
public:
    double Of(std::int32_t id, std::int32_t level, std::int32_t resetLevel);

private:
    const AreaInfoMap* m_Table = nullptr;
    std::int32_t m_Level = 0;
    std::int32_t m_ResetLevel = 0;
    float m_Bonus = 0.0f;
    double m_Yield = 0.0;
};
