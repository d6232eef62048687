#include "economy/WoolYield.h"

#include "economy/Saver.h"

double WoolYield::Of(std::int32_t id, std::int32_t level, std::int32_t resetLevel) {
    const AreaInfoMap* table = &Saver::GetAreaData(id);
    const float bonus = Saver::GetWoolYieldBonus();
    if (table == m_Table && level == m_Level && resetLevel == m_ResetLevel && bonus == m_Bonus)
        return m_Yield;
    m_Yield = Saver::GetWoolYield(id, level, resetLevel);
    m_Table = table;
    m_Level = level;
    m_ResetLevel = resetLevel;
    m_Bonus = bonus;
    return m_Yield;
}
