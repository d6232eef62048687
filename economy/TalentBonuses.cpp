#include "economy/TalentBonuses.h"

#include "data/DataError.h"
#include "data/StaticData.h"
#include "economy/Saver.h"
#include "engine/core/NumberChars.h"

#include <charconv>
#include <string>

namespace {

const TalentBonuses* g_Current = nullptr;

const GeniusInfo& TalentRow(std::int32_t id) {
    const GeniusInfoMap& table = StaticData::Instance()->GeniusInfo();
    auto it = table.find(id);
    if (it == table.end())
        throw DataError("Data/GeniusInfo: no row " + std::to_string(id));
    return it->second;
}

// Bonus at `level` (1 up) of a talent, from its "_"-separated list of whole percents, as a fraction.
float BonusAtLevel(const GeniusInfo& talent, int level) {
    std::vector<std::string> steps;
    std::string::size_type begin = 0;
    for (;;) {
        const auto end = talent.add.find('_', begin);
        steps.push_back(talent.add.substr(begin, end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    const std::string where = "Data/GeniusInfo row " + std::to_string(talent.id) + ": ";
    if (level < 1 || level > static_cast<int>(steps.size()))
        throw DataError(where + "no bonus for level " + std::to_string(level) + " in \"" + talent.add + "\"");
    const std::string& text = steps[static_cast<std::size_t>(level - 1)];
    float percent = 0.0f;
    auto [end, error] = engine::FromChars(text.data(), text.data() + text.size(), percent);
    if (error != std::errc() || end != text.data() + text.size())
        throw DataError(where + "bonus \"" + text + "\" is not a number");
    return percent / 100.0f;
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
