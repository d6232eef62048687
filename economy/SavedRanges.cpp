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
#include <variant>

namespace {

using Kind = SavedRanges::Kind;
using Range = SavedRanges::Range;

constexpr double IntMax = std::numeric_limits<std::int32_t>::max();

const StaticData& LoadedTables() {
    const StaticData* data = StaticData::Instance();
    if (data == nullptr)
        throw std::logic_error("the balance tables are not loaded");
    return *data;
}

template <class Map> double Size(const Map& table) {
    return static_cast<double>(table.size());
}

// The levels a talent can reach: one for each step of its price list.
double TalentSteps(const StaticData& tables, std::int32_t id) {
    const auto row = tables.GeniusInfo().find(id + 1);
    if (row == tables.GeniusInfo().end())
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

// A value given to be stored: its type, its text and its number for the range check (0 for a bool).
struct Given {
    Kind m_Kind = Kind::Int;
    std::string m_Text;
    double m_Number = 0.0;
};

Given Describe(const engine::StoredValue& value) {
    if (const auto* whole = std::get_if<std::int32_t>(&value))
        return {Kind::Int, std::to_string(*whole), static_cast<double>(*whole)};
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return {Kind::Long, std::to_string(*whole), static_cast<double>(*whole)};
    if (const auto* number = std::get_if<double>(&value))
        return {Kind::Double, Shown(*number), *number};
    return {Kind::Bool, std::get<bool>(value) ? "true" : "false"};
}

// The type's name with its article: "an int".
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Int:
        return "an int";
    case Kind::Long:
        return "a long";
    case Kind::Double:
        return "a double";
    case Kind::Bool:
        break;
    }
    return "a bool";
}

bool InRange(const Range& range, double value) {
    return range.m_Kind == Kind::Bool || (value >= range.m_Lowest && value <= range.m_Highest);
}

std::string OutOfRange(const Range& range, const std::string& text) {
    return "key \"" + range.m_Key + "\" = " + text + " is outside its range " + Shown(range.m_Lowest) +
           " to " + Shown(range.m_Highest);
}

} // namespace

std::vector<Range> SavedRanges::All() {
    return All(LoadedTables());
}

std::vector<Range> SavedRanges::All(const StaticData& tables) {
    const double amount = AmountCeiling;
    const double time = TimeLimit;
    const double areas = Consts::MaxAreaCount;
    std::vector<Range> ranges = {
        {SaveKeys::GameLevel, Kind::Int, 1.0, Size(tables.GameLevelInfo())},
        {SaveKeys::GameExp, Kind::Double, 0.0, amount},
        {SaveKeys::AreaUnlockCount, Kind::Int, 1.0, areas},
        {SaveKeys::AreaVideoUnlockCount, Kind::Int, 0.0, Consts::MaxVideoUnlocks},
        {SaveKeys::AllResetNum, Kind::Int, 0.0, areas * Consts::MaxResetLevel},
        {SaveKeys::MachineLevel, Kind::Int, 1.0, Size(tables.MachineInfo())},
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
        {SaveKeys::UnclaimedAwardLevel, Kind::Int, 0.0, Size(tables.GameLevelInfo())},
        {SaveKeys::UnclaimedOffLineAward, Kind::Double, 0.0, amount},
        {SaveKeys::SwitchOfBgSound, Kind::Bool},
        {SaveKeys::SwitchOfEffectSound, Kind::Bool},
    };
    for (std::int32_t id = 1; id <= Consts::MaxAreaCount; ++id) {
        const std::string number = std::to_string(id);
        ranges.push_back({SaveKeys::AreaLevel + number, Kind::Int, 1.0, Size(tables.AreaLevelInfo(id))});
        ranges.push_back({SaveKeys::AreaResetLevel + number, Kind::Int, 0.0, Consts::MaxResetLevel});
    }
    for (std::int32_t id = 0; id < Consts::GeniusCount; ++id)
        ranges.push_back(
            {SaveKeys::GeniusLevel + std::to_string(id), Kind::Int, 0.0, TalentSteps(tables, id)});
    return ranges;
}

void SavedRanges::Check() {
    const engine::SaveStore& store = engine::SaveStore::Current();
    for (const Range& range : All()) {
        if (!store.HasKey(range.m_Key))
            continue;
        const auto [text, value] = LoadValue(store, range);
        if (!InRange(range, value))
            throw engine::StoreError("save file " + store.Path() + ": " + OutOfRange(range, text) +
                                     "; it was left untouched");
    }
}

std::string SavedRanges::Refusal(const std::string& key, const engine::StoredValue& value,
                                 const StaticData& tables) {
    for (const Range& range : All(tables)) {
        if (range.m_Key != key)
            continue;
        const Given given = Describe(value);
        if (given.m_Kind != range.m_Kind)
            return "key \"" + key + "\" = " + given.m_Text + " is " + KindName(given.m_Kind) +
                   ", but the key is saved as " + KindName(range.m_Kind);
        return InRange(range, given.m_Number) ? "" : OutOfRange(range, given.m_Text);
    }
    return "";
}
