#include "economy/TalentBonuses.h"

#include "data/DataError.h"
#include "data/StaticData.h"
#include "data/TableRow.h"
#include "economy/Saver.h"
#include "engine/core/NumberChars.h"

#include <string>

namespace {

const TalentBonuses* g_Current = nullptr;

const GeniusInfo& TalentRow(std::int32_t id) {
    return TableRow(StaticData::Instance()->GeniusInfo(), id, "Data/GeniusInfo");
}

// Bonus at `level` (1 up) of a talent, from its list of whole percents, as a fraction.
float BonusAtLevel(const GeniusInfo& talent, int level) {
    const std::string where = "Data/GeniusInfo row " + std::to_string(talent.Id) + ": bonus";
    return ListEntry(talent.Bonuses, level - 1, where) / 100.0f;
}

} // namespace

void TalentBonuses::Load() {
    Bonuses.clear();
    const int talents = static_cast<int>(StaticData::Instance()->GeniusInfo().size());
    for (int id = 0; id < talents; ++id) {
        const std::int32_t level = Saver::GetGeniusLevel(id);
        Bonuses.push_back(level < 1 ? 0.0f : BonusAtLevel(TalentRow(id + 1), level));
    }
}

void TalentBonuses::SetLevel(int index, int level) {
    const float bonus = BonusAtLevel(TalentRow(index + 1), level);
    if (index < 0 || index >= static_cast<int>(Bonuses.size()))
        throw DataError("Data/GeniusInfo: no talent " + std::to_string(index + 1) + " was loaded");
    Bonuses[static_cast<std::size_t>(index)] = bonus;
}

float TalentBonuses::Bonus(std::size_t index) const {
    if (index >= Bonuses.size())
        throw DataError("talent bonus " + std::to_string(index) + " is missing: there are only " +
                        std::to_string(Bonuses.size()) + " talents");
    return Bonuses[index];
}

const TalentBonuses* TalentBonuses::Current() {
    return g_Current;
}

void TalentBonuses::SetCurrent(const TalentBonuses* bonuses) {
    g_Current = bonuses;
}
