#include "economy/SavedRanges.h"

#include "bus/Consts.h"
#include "data/StaticData.h"
#include "economy/SaveKeys.h"
#include "engine/core/NumberChars.h"
#include "engine/store/SaveStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

using Kind = SavedRanges::Kind;
using Range = SavedRanges::Range;

constexpr double IntMax = std::numeric_limits<std::int32_t>::max();

const StaticData& Tables() {
    const StaticData* data = StaticData::Instance();
    if (data == nullptr)
        throw std::logic_error("the balance tables are not loaded");
    return *data;
}

template <class Map> double Size(const Map& table) {
    return static_cast<double>(table.size());
}

// The levels a talent can reach: one for each step of its price list.
double TalentSteps(std::int32_t id) {
    const auto row = Tables().GeniusInfo().find(id + 1);
    if (row == Tables().GeniusInfo().end())
        return 0.0;
    return static_cast<double>(row->second.Prices.size());
}

// Whole numbers in full, others in their shortest exact form ("1e+75", "nan").
std::string Shown(double value) {
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    const auto end = engine::ToChars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The stored value as text, with its number for the range check (0 for a bool, which has no range).
std::pair<std::string, double> LoadValue(const engine::SaveStore& store, const Range& range) {
    switch (range.m_Kind) {
    case Kind::Int: {
        const std::int32_t value = store.Load<std::int32_t>(range.m_Key);
        return {std::to_string(value), static_cast<double>(value)};
    }
    case Kind::Long: {
        const std::int64_t value = store.Load<std::int64_t>(range.m_Key);
        return {std::to_string(value), static_cast<double>(value)};
    }
    case Kind::Double: {
        const double value = store.Load<double>(range.m_Key);
        return {Shown(value), value};
    }
    case Kind::Bool:
        store.Load<bool>(range.m_Key);
        break;
    }
    return {"", 0.0};
}

} // namespace

std::vector<Range> SavedRanges::All() {
    const double amount = AmountCeiling;
    const double time = TimeLimit;
    const double areas = Consts::MaxAreaCount;
    std::vector<Range> ranges = {
        {SaveKeys::GameLevel, Kind::Int, 1.0, Size(Tables().GameLevelInfo())},
        {SaveKeys::GameExp, Kind::Double, 0.0, amount},
        {SaveKeys::AreaUnlockCount, Kind::Int, 1.0, areas},
        {SaveKeys::AreaVideoUnlockCount, Kind::Int, 0.0, Consts::MaxVideoUnlocks},
        {SaveKeys::AllResetNum, Kind::Int, 0.0, areas * Consts::MaxResetLevel},
        {SaveKeys::MachineLevel, Kind::Int, 1.0, Size(Tables().MachineInfo())},
        {SaveKeys::WoolNum, Kind::Double, 0.0, amount},
        {SaveKeys::TruckWoolNum, Kind::Double, 0.0, amount},
        {SaveKeys::Coin, Kind::Double, 0.0, amount},
        {SaveKeys::Gems, Kind::Double, 0.0, amount},
        {SaveKeys::SpeedUpTime, Kind::Long, -time, time},
        {SaveKeys::FreeSpeedUpNum, Kind::Int, 0.0, IntMax},
        {SaveKeys::SpeedUpShowTime, Kind::Long, -time, time},
        {SaveKeys::SpeedUpCloseTime, Kind::Long, -time, time},
        {SaveKeys::DoubleTime, Kind::Long, -time, time},
        {SaveKeys::DoubleVideoNum, Kind::Int, 0.0, IntMax},
        {SaveKeys::SignIn, Kind::Int, 0.0, Consts::SignInDays - 1},
        {SaveKeys::SignIsTime, Kind::Bool},
        {SaveKeys::IsChinese, Kind::Bool},
        {SaveKeys::FirstEnterGame, Kind::Bool},
        {SaveKeys::ExitAppTime, Kind::Long, -time, time},
        {SaveKeys::UpdateTime, Kind::Long, -time, time},
        {SaveKeys::UnclaimedAwardLevel, Kind::Int, 0.0, Size(Tables().GameLevelInfo())},
        {SaveKeys::UnclaimedOffLineAward, Kind::Double, 0.0, amount},
        {SaveKeys::SwitchOfBgSound, Kind::Bool},
        {SaveKeys::SwitchOfEffectSound, Kind::Bool},
    };
    for (std::int32_t id = 1; id <= Consts::MaxAreaCount; ++id) {
        const std::string number = std::to_string(id);
        ranges.push_back({SaveKeys::AreaLevel + number, Kind::Int, 1.0, Size(Tables().AreaLevelInfo(id))});
        ranges.push_back({SaveKeys::AreaResetLevel + number, Kind::Int, 0.0, Consts::MaxResetLevel});
    }
    for (std::int32_t id = 0; id < Consts::GeniusCount; ++id)
        ranges.push_back({SaveKeys::GeniusLevel + std::to_string(id), Kind::Int, 0.0, TalentSteps(id)});
    return ranges;
}

void SavedRanges::Check() {
    const engine::SaveStore& store = engine::SaveStore::Current();
    for (const Range& range : All()) {
        if (!store.HasKey(range.m_Key))
            continue;
        const auto [text, value] = LoadValue(store, range);
        if (range.m_Kind == Kind::Bool || (value >= range.m_Lowest && value <= range.m_Highest))
            continue;
        throw engine::StoreError("save file " + store.Path() + ": key \"" + range.m_Key + "\" = " + text +
                                 " is outside its range " + Shown(range.m_Lowest) + " to " +
                                 Shown(range.m_Highest) + "; it was left untouched");
    }
}
